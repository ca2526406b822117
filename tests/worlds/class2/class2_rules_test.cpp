#include "worlds/class2/class2_rules.h"

#include "tests/test_support.h"

namespace {

using Class2Rules = GameTest;

TEST_F(Class2Rules, TiltOfEightOrMoreOnEitherAxisFails)
{
    struct Case {
        int x, y;
        bool fails;
    };
    const Case cases[] = {
        {7, -7, false}, {-7, 7, false}, {0, 0, false}, {8, 0, true},    {-8, 0, true},
        {0, -8, true},  {0, 8, true},   {13, -13, true}, {7, 8, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TiltFails(c.x, c.y), c.fails) << "[" << c.x << "," << c.y << "]";
}

TEST_F(Class2Rules, CometJudgesTheFirstNewPositionAgainstItsStart)
{
    struct Case {
        CardPosition start, now;
        int verdict;
    };
    const Case cases[] = {
        {{4, -6}, {-2, 6}, CometSurvived},   // the far side on both axes
        {{4, -6}, {2, 2}, CometFailed},      // x still positive
        {{4, -6}, {0, -4}, CometFailed},     // y still negative
        {{4, -6}, {0, 0}, CometUndecided},   // back at the centre: neither
        {{10, 0}, {-4, 20}, CometSurvived},  // a start on an axis fixes only the other one
        {{10, 0}, {2, -30}, CometFailed},
        {{10, 0}, {0, -30}, CometSurvived},
        {{0, 0}, {40, 40}, CometSurvived},   // a restart judged against [0,0] always survives
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeComet(c.start, c.now), c.verdict)
            << "[" << c.start.x << "," << c.start.y << "] -> [" << c.now.x << "," << c.now.y << "]";
}

TEST_F(Class2Rules, CometStartsOnlyNearTheCentreInStepsTwoToFiveBeforeItIsSurvived)
{
    struct Case {
        int step, x, y, bits;
        bool starts;
    };
    const Case cases[] = {
        {2, -26, 22, 0, true},
        {5, 86, 0, 0, true},
        {3, 44, -42, CometActiveBit, true},
        {3, 88, 0, 0, false},     // |x| + |y| of 88 is out of reach
        {3, -44, 44, 0, false},
        {4, 100, 14, 0, false},
        {1, -26, 22, 0, false},   // the first step has no comet
        {6, 4, -2, 0, false},     // nor has the boss stage
        {0, 4, -2, 0, false},
        {7, 4, -2, 0, false},
        {2, 0, 0, 0, false},      // nothing starts at the centre
        {2, -26, 22, CometDoneBit, false},
        {2, -26, 22, 0xF, false}, // a damaged nibble with every bit set
    };
    for (const Case& c : cases)
        EXPECT_EQ(CometMayStart(c.step, c.x, c.y, c.bits), c.starts)
            << "step " << c.step << " [" << c.x << "," << c.y << "] bits " << c.bits;
}

TEST_F(Class2Rules, StarRadiiSeenFromTheCentre)
{
    const int expected[8] = {2, 2, 5, 9, 12, 2, 4, 2};
    for (int i = 0; i < 8; ++i) {
        const int dx = StarTargets[i].x < 0 ? -StarTargets[i].x : StarTargets[i].x;
        const int dy = StarTargets[i].y < 0 ? -StarTargets[i].y : StarTargets[i].y;
        EXPECT_EQ(StarRadius(dx, dy), expected[i]) << "star " << i;
    }
    EXPECT_EQ(StarRadius(0, 0), 18);
}

}  // namespace
