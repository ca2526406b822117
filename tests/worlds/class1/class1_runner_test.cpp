#include "worlds/class1/class1_runner.h"

#include <sys/stat.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/worlds/class1/class1_test_support.h"
#include "worlds/class1/subgames.h"

namespace {

// The byte row of a hex stage as the player sees it: 〇 is 1, × is 0.
int ShownByte(const fake::Frame& frame)
{
    int bits[9] = {};
    for (const fake::Call& call : frame.calls) {
        if (call.kind != fake::CallKind::Graph || call.y != 121 + 40 * 4) continue;
        const int col = (call.x - 41) / 40;
        if (call.handle == 110) bits[col] = 1;
        if (call.handle == 107) bits[col] = 0;
    }
    int q = 0;
    for (int col : {0, 1, 2, 3, 5, 6, 7, 8}) q = q * 2 + bits[col];
    return q;
}

int RandAt(int second)
{
    SRand(second);
    return GetRand(255);
}

int CountWaits(const fake::Frame& frame)
{
    return fake::CountCalls(frame, fake::CallKind::WaitTimer);
}

}  // namespace

TEST_F(Class1Test, SubGamesRotateAndTheBossStageIsHex)
{
    record.packedState = 0x3210;  // the other classes' fields stay as they are
    for (int kind : {1, 2, 3, 5, 0, 1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Run(StepNew), RunnerContinue);
        EXPECT_EQ(record.packedState, 0x3210 | kind);
        EXPECT_EQ(std::memcmp(record.boardBytes, Class1Templates[kind], 40), 0);
        EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase);
        EXPECT_EQ(Saved().packedState & 0xF, kind);  // saved at every stage start
    }
    record.reloadFlag[0] = ReloadNewStage;
    EXPECT_EQ(Run(StepBoss, fake::Idle(), ModeLevelBoss), RunnerContinue);
    EXPECT_EQ(record.packedState & 0xF, KindHex);
    EXPECT_EQ(record.reloadFlag[0], ReloadNone);
    EXPECT_EQ(std::memcmp(record.boardBytes, Class1Templates[KindHex], 40), 0);
    EXPECT_EQ(Saved().packedState & 0xF, KindHex);
    record.reloadFlag[0] = ReloadNewStage;
    Run(1);
    EXPECT_EQ(record.packedState & 0xF, KindSearch);
    // A stage start draws nothing and does not wait.
    EXPECT_EQ(CountWaits(Last()), 0);
    EXPECT_EQ(fake::CountCalls(Last(), fake::CallKind::Text), 0);
}

TEST_F(Class1Test, StartPointsCountEveryClassesClearsAtTheLevel)
{
    struct Case {
        const char* name;
        std::uint8_t result[4];  // classes 1 to 4 at the level
        std::uint32_t level;
        int points;
    };
    const Case cases[] = {
        {"nothing cleared", {0, 0, 0, 0}, 0, 0},
        {"1, 2, 4 and 8 a clear", {0x05, 0x01, 0xFF, 0x03}, 0, 2 + 2 + 32 + 16},
        {"class 4 alone", {0, 0, 0, 0x01}, 2, 8},
        {"everything at Lv.4", {0xFF, 0xFF, 0xFF, 0xFF}, 3, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(record.resultBytes, 0, 16);
        record.level = c.level;
        for (int b = 0; b < 4; ++b) record.resultBytes[4 * b + c.level] = c.result[b];
        // Clears at another level do not count.
        record.resultBytes[4 * 1 + (c.level + 1) % 4] = 0xFF;
        Run(StepNew);
        EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase + c.points);
        Run(1);
        Run(1);  // the tile copy chooses its patterns first
        EXPECT_EQ(ShownPoints(), c.points);
        EXPECT_TRUE(Shows("/123"));
    }
    // A level past Lv.4 from a damaged file reads no table entry and starts at 0.
    record.level = 9;
    Run(StepNew);
    EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase);
}

TEST_F(Class1Test, GainsAndPenaltiesByLevelAndCombo)
{
    struct Case {
        int cell;
        bool right;
        int combo;  // after the answer
        int base;
        std::uint32_t level;
        int after;
    };
    const Case cases[] = {
        // Lv.1 to Lv.3: the n-th right answer in a row adds 2n + B - 2.
        {54, true, 1, 8, 0, 62},
        {60, true, 3, 4, 0, 68},
        {70, true, 2, 16, 1, 88},
        {54, true, 1, 1, 2, 55},
        // Lv.4 adds n - 1: nothing for the first right answer.
        {100, true, 1, 8, 3, 100},
        {100, true, 5, 16, 3, 104},
        // Lv.1 keeps the points on a wrong answer.
        {70, false, 0, 8, 0, 70},
        // Lv.2 takes B, but only from B points or more.
        {62, false, 0, 8, 1, 54},
        {61, false, 0, 8, 1, 61},
        {100, false, 0, 16, 1, 84},
        // Lv.3 and Lv.4 drop to zero.
        {150, false, 0, 1, 2, 54},
        {150, false, 0, 8, 3, 54},
        // The cell is one byte.
        {250, true, 20, 16, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << (c.right ? " right " : " wrong ") << c.combo << " B" << c.base
                                        << " Lv." << c.level + 1);
        EXPECT_EQ(ScoreAfterAnswer(c.cell, c.right, c.combo, c.base, c.level), c.after);
    }
}

TEST_F(Class1Test, FailedSaveAtAStageStartEndsTheRunner)
{
    // A folder in the save file's place: the save cannot go through, not even for root.
    ASSERT_EQ(mkdir(SaveFileName, 0755), 0);
    EXPECT_EQ(Run(StepNew), RunnerSaveFailed);
    EXPECT_EQ(record.reloadFlag[0], ReloadNone);
    EXPECT_EQ(record.packedState & 0xF, KindSearch);
    EXPECT_EQ(std::memcmp(record.boardBytes, Class1Templates[KindSearch], 81), 0);
}

TEST_F(Class1Test, QuestionsComeFromTheClockAndANewOneWaitsForTheNextSecond)
{
    fake::SetStartDate({2026, 12, 14, 10, 7, 30});
    const int first = 7 * 60 + 30;
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    const int q0 = RandAt(first);
    ASSERT_NE(q0, 0);
    EXPECT_EQ(CountWaits(Last()), 1);  // the frame's own
    Run(StepBoss, fake::Idle(), ModeLevelBoss);  // the byte is laid after the cells are drawn
    EXPECT_EQ(ShownByte(Last()), q0);

    // A new stage in the same second: the same seed gives q0 again, which is turned down
    // until the clock's second has moved on.
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    const long long before = fake::ClockMs();
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    int second = first + 1;
    auto fits = [&](int q) { return q != 0 && q != q0 && (ScoreBase + (q & 15)) % 7 != (ScoreBase + (q0 & 15)) % 7; };
    while (!fits(RandAt(second))) ++second;
    const int waitsNeeded = static_cast<int>(((second - first) * 1000LL - before + 79) / 80);
    EXPECT_EQ(CountWaits(Last()), waitsNeeded + 1);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    EXPECT_EQ(ShownByte(Last()), RandAt(second));
}

TEST_F(Class1Test, AClosedWindowEndsTheWaitOfADraw)
{
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    record.reloadFlag[0] = ReloadNewStage;
    Run(StepBoss, fake::Idle(), ModeLevelBoss);
    // The script has run out: the window is closed and the clock stands still.
    EXPECT_FALSE(fake::BeginFrame());
    EXPECT_EQ(Class1StageRunner(record, resources, StepBoss, ModeLevelBoss), RunnerContinue);
    EXPECT_LE(CountWaits(Last()), 15);
}

TEST_F(Class1Test, DamagedKindNibblePlaysAsTheCardSeesawAndRotates)
{
    std::memcpy(record.boardBytes, Class1Templates[KindCards], 81);
    record.packedState = 0x000C;
    Run(1);
    // The card board is drawn and the question of the card seesaw is asked.
    int cards = 0;
    for (const fake::Call& call : Last().calls) cards += call.kind == fake::CallKind::Graph && call.handle == 103;
    EXPECT_EQ(cards, 52);
    EXPECT_TRUE(Shows("へいどう"));
    Run(StepNew);
    EXPECT_EQ(record.packedState & 0xF, KindSearch);
}

TEST_F(Class1Test, AnAnswerLeftWaitingIsNotJudgedInTheNextStage)
{
    record.resultBytes[3] = 0x01;  // an old clear: no introduction
    record.packedState = KindRoute;
    Run(StepNew);
    ASSERT_EQ(record.packedState & 0xF, KindTiles);
    Run(2);  // choosing the patterns
    Run(2);  // the set-up
    Run(2);
    // Two tiles of column 0 that differ, told by their pictures.
    int handles[9] = {};
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Graph && call.x == 41 && call.y > 121) handles[(call.y - 121) / 40] = call.handle;
    int other = 2;
    while (other <= 8 && handles[other] == handles[1]) ++other;
    ASSERT_LE(other, 8);
    Drag(1, 0, other, 0, 2);  // the rewrite: judged on the next frame...
    EXPECT_EQ(Run(2, fake::Keys({KEY_INPUT_G})), RunnerGiveUp);  // ...which the player leaves
    Run(StepNew);
    ASSERT_EQ(record.packedState & 0xF, KindStars);
    Run(2);
    EXPECT_FALSE(Shows("××"));
    EXPECT_FALSE(Shows("ＯＫ～!!"));
}

namespace {

struct DamagedBoard {
    const char* name;
    int kind;
    void (*damage)(std::uint8_t* board);
    int points;    // the centre's points once the board is laid afresh
    int laidOut;   // cells the first question itself changes (route: its pieces; hex: the byte)
};

void PrintTo(const DamagedBoard& c, std::ostream* os) { *os << c.name; }

class DamagedBoardTest : public Class1Test, public ::testing::WithParamInterface<DamagedBoard> {};

}  // namespace

// A saved board a kind cannot be played on is laid afresh on the first frame; the points
// stay. Without blocks a route question could never be drawn and the frame would wait
// forever; without its 〇 or its circle a search or star stage could never be answered.
TEST_P(DamagedBoardTest, IsLaidAfreshKeepingThePoints)
{
    const DamagedBoard& c = GetParam();
    record.resultBytes[3] = 0x01;  // an old clear: no introduction
    record.packedState = static_cast<std::uint16_t>(c.kind);
    std::memcpy(record.boardBytes, Class1Templates[c.kind], 81);
    c.damage(record.boardBytes);
    Run(1);
    EXPECT_EQ(ShownPoints(), c.points);
    Run(1, fake::Keys({KEY_INPUT_Q}));
    EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase + c.points);
    int differences = 0;
    for (int cell = 0; cell < 81; ++cell)
        differences += cell != ScoreCellIndex && record.boardBytes[cell] != Class1Templates[c.kind][cell];
    EXPECT_LE(differences, c.laidOut);
}

INSTANTIATE_TEST_SUITE_P(
    Class1, DamagedBoardTest,
    ::testing::Values(
        DamagedBoard{"RouteWithoutBlocks", KindRoute,
                     [](std::uint8_t* b) { std::memset(b, 0, 81), b[40] = ScoreBase + 20; }, 20, 4},
        DamagedBoard{"RouteWithoutAGap", KindRoute, [](std::uint8_t* b) { b[31] = 1, b[40] = ScoreBase + 20; }, 20, 4},
        DamagedBoard{"SearchWithoutItsCircleMark", KindSearch,
                     [](std::uint8_t* b) { b[9 * 8 + 3] = 0, b[40] = ScoreBase + 20; }, 20, 0},
        DamagedBoard{"StarsWithoutTheCircle", KindStars, [](std::uint8_t* b) { b[9 * 5] = 53, b[40] = ScoreBase + 20; },
                     20, 0},
        DamagedBoard{"HexWithAnEmptyCentre", KindHex, [](std::uint8_t* b) { b[40] = 0; }, 0, 8},
        DamagedBoard{"SearchWithAnEmptyCentre", KindSearch, [](std::uint8_t* b) { b[40] = 0; }, 0, 0}),
    [](const ::testing::TestParamInfo<DamagedBoard>& info) { return std::string(info.param.name); });
