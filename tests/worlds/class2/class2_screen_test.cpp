// Class 2 played through its class screen: the boss landing with the level going up, and
// a tilt that sends the player back to the practice class.
#include <filesystem>
#include <vector>

#include "frame/signals.h"
#include "tests/worlds/class2/class2_test_support.h"
#include "worlds/class_screen.h"
#include "worlds/stage_runners.h"

namespace {

std::vector<int> Results;

int RecordingRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step, std::uint16_t mode)
{
    const int result = Class2StageRunner(record, resources, step, mode);
    Results.push_back(result);
    return result;
}

class Class2ScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Results.clear();
        ClassProfiles[1].runner = RecordingRunner;
        resources.graphBox3 = 3;
        // The boss challenge has just opened: four clears here, two in each other class.
        NewProgress(record);
        for (int c = 0; c < 4; ++c) {
            record.classStep[c] = 3;
            record.challengeMode[c] = ModeShortcut;
            record.clearCount[c] = 2;
            record.clearMask[c] = 0x03;
            record.resultBytes[4 * c] = 0x03;
            record.reloadFlag[c] = ReloadSlots;
        }
        record.classStep[1] = StepBoss;
        record.challengeMode[1] = ModeLevelBoss;
        record.clearCount[1] = 4;
        record.clearMask[1] = 0x0F;
        record.resultBytes[4] = 0x0F;
        record.packedClears = 0x2242;
        record.Highest = 0x124;
        record.currentClass = 2;
    }

    int Frame(const fake::InputStep& input)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class2Screen(record, resources);
    }
    int FrameWithKey()
    {
        fake::Append(fake::Idle());
        fake::Append(fake::Keys({AnyKey}));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class2Screen(record, resources);
    }
    void Drag(BoardCell from, BoardCell to)
    {
        Frame(fake::OnCell(from.row, from.col, true));
        Frame(fake::OnCell(to.row, to.col, true));
        Frame(fake::OnCell(to.row, to.col, false));
    }
    // Into the window: the boss stage takes the card off.
    void Remove(int value) { Drag(TemplateCellOf(value), {4, 4}); }

    const fake::Frame& Last() const { return fake::Frames().back(); }

    ProgressRecord record{};
    ScreenResources resources{};
};

TEST_F(Class2ScreenTest, BossLandingHandsUpTheWinAndTheLevelGoesUp)
{
    Frame(fake::Idle());  // the stage start
    ASSERT_EQ(Results.back(), RunnerContinue);
    // Rank by rank, the four cards of a rank go while the ace of spades is parked, so the
    // board never tips: each area loses the same.
    const BoardCell escape = {0, 4};
    for (int rank = 13; rank >= 2; --rank) {
        Drag(TemplateCellOf(1), escape);
        for (int suit = 0; suit < 4; ++suit)
            Remove(13 * suit + rank);
        Drag(escape, TemplateCellOf(1));
        ASSERT_TRUE(Shows(Last(), "ヨコ[→000]")) << "rank " << rank;
        ASSERT_TRUE(Shows(Last(), "タテ[↑000]")) << "rank " << rank;
    }
    Drag(TemplateCellOf(1), escape);
    Remove(14);
    Remove(27);
    Remove(40);
    Drag(escape, {4, 4});

    EXPECT_TRUE(Shows(Last(), "☆ちゃくりくせいこう!!"));
    bool line = false;
    for (const fake::Call& call : Last().calls)
        line |= call.kind == fake::CallKind::Line && call.x == 390 && call.y == 120 && call.x2 == 200 && call.y2 == 280;
    EXPECT_TRUE(line);
    EXPECT_TRUE(Shows(Last(), "ボスにしょうり!!"));

    // From the next frame the view shows the empty board: the blue circle at its widest.
    Frame(fake::Idle());
    bool emptyBoardView = false;
    for (const fake::Call& call : Last().calls)
        emptyBoardView |= call.kind == fake::CallKind::Circle && call.x == 200 && call.y == 280 && call.x2 == 169;
    EXPECT_TRUE(emptyBoardView);

    int frames = 2;
    while (Results.back() == RunnerContinue && frames < 200) {
        Frame(fake::Idle());
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(Results.back(), 0x0F | BossWonBit);
    EXPECT_EQ(record.level, 0u) << "the first pass saves nothing";

    // After the key the win comes again, and the level goes up.
    FrameWithKey();
    EXPECT_EQ(Results.back(), 0x0F | BossWonBit);
    EXPECT_EQ(record.level, 1u);
    EXPECT_EQ(record.currentClass, 2);
    EXPECT_EQ(GetPendingNotice(), NoticeLevelUp);
    EXPECT_TRUE(std::filesystem::exists(SaveFileName));
}

TEST_F(Class2ScreenTest, TiltGivesUpThroughTheScreenToThePracticeClass)
{
    Frame(fake::Idle());
    Drag(TemplateCellOf(13), {4, 4});  // the K of spades alone: [13,-13]
    EXPECT_EQ(Results.back(), RunnerForcedGiveUp);
    EXPECT_TRUE(Shows(Last(), "かたむき8をオーバー!!"));
    EXPECT_EQ(record.currentClass, 2);

    FrameWithKey();
    EXPECT_EQ(Results.back(), RunnerGiveUp);
    EXPECT_EQ(record.currentClass, 1);
    EXPECT_EQ(GetPendingNotice(), NoticeForcedGiveUp);
    EXPECT_EQ(record.clearMask[1], 0x07);
    EXPECT_EQ(record.classStep[1], 4);
    EXPECT_EQ(PackedField(record.packedClears, 2), 3);
    EXPECT_TRUE(std::filesystem::exists(SaveFileName));
}

}  // namespace
