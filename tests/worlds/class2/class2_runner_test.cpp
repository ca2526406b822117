#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/worlds/class2/class2_test_support.h"
#include "worlds/class2/class2_rules.h"
#include "worlds/stage_runners.h"

namespace {

struct Move {
    BoardCell from;
    BoardCell to;
};

// The game's own example: from the start layout to [-26,22], the star of bit 4.
const Move WorkedExample[] = {
    {{5, 7}, {4, 8}},  // the K of clubs to an escape cell
    {{0, 1}, {5, 7}},  // the 2 of spades into its place
    {{0, 7}, {0, 1}},  // the 5 of hearts
    {{0, 2}, {0, 7}},  // the 3 of spades
    {{4, 8}, {0, 2}},  // the K back from the escape cell
};

class Class2RunnerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        NewProgress(record);
        resources.graphBox3 = 3;
    }

    int Run(const fake::InputStep& input, std::uint16_t step, std::uint16_t mode = ModeClassUp)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class2StageRunner(record, resources, step, mode);
    }
    // A frame on which the runner waits for a key: the press follows it.
    int RunWithKey(std::uint16_t step, std::uint16_t mode = ModeClassUp)
    {
        fake::Append(fake::Idle());
        fake::Append(fake::Keys({AnyKey}));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class2StageRunner(record, resources, step, mode);
    }
    // A fresh board, as the class screen asks for one.
    void Lay(std::uint16_t step)
    {
        record.reloadFlag[1] = ReloadNewStage;
        ASSERT_EQ(Run(fake::Idle(), step), RunnerContinue);
    }
    // Press on one cell, drag to another, release there; the result of the release frame.
    int Drag(Move move, std::uint16_t step, std::uint16_t mode = ModeClassUp)
    {
        Run(fake::OnCell(move.from.row, move.from.col, true), step, mode);
        Run(fake::OnCell(move.to.row, move.to.col, true), step, mode);
        return Run(fake::OnCell(move.to.row, move.to.col, false), step, mode);
    }
    void Play(const Move* moves, int count, std::uint16_t step)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Drag(moves[i], step), RunnerContinue) << "move " << i;
    }
    void PlayWorkedExample(std::uint16_t step) { Play(WorkedExample, 5, step); }

    const fake::Frame& Last() const { return fake::Frames().back(); }
    // Blinking texts: shown on at least one of the last n frames.
    bool ShownInLastFrames(int n, const std::string& needle) const
    {
        const auto& frames = fake::Frames();
        for (int i = 0; i < n && i < static_cast<int>(frames.size()); ++i)
            if (Shows(frames[frames.size() - 1 - i], needle))
                return true;
        return false;
    }
    int CometBits() const { return PackedField(record.packedState, 2); }

    ProgressRecord record{};
    ScreenResources resources{};
};

TEST_F(Class2RunnerTest, ExchangeLimitCountsEscapeCellsInUseAndMovesBetweenAreas)
{
    record.resultBytes[5] = 0x01;  // class 2 was cleared at Lv.2 once: no introduction
    Lay(1);
    Run(fake::Idle(), 1);
    struct Row {
        Move move;
        bool moves;
        const char* what;
    };
    const Row rows[] = {
        {{{0, 0}, {0, 4}}, true, "the ace parked: one escape cell in use"},
        {{{0, 1}, {0, 0}}, true, "counted move 1"},
        {{{0, 2}, {0, 1}}, true, "counted move 2"},
        {{{0, 3}, {0, 2}}, true, "counted move 3"},
        {{{1, 0}, {0, 3}}, true, "counted move 4"},
        {{{1, 1}, {1, 0}}, true, "counted move 5"},
        {{{1, 2}, {1, 1}}, true, "counted move 6"},
        {{{1, 3}, {1, 2}}, true, "counted move 7: 1 + 7 reach the limit"},
        {{{2, 0}, {1, 3}}, false, "the eighth move from an area is refused"},
        {{{0, 4}, {4, 0}}, true, "escape cell to escape cell: allowed and not counted"},
        {{{2, 0}, {1, 3}}, false, "still refused"},
        {{{4, 0}, {1, 3}}, true, "the parked card may always come back"},
        {{{2, 0}, {0, 4}}, true, "the exchange is over: a new one starts afresh"},
        {{{2, 1}, {2, 0}}, true, "counted move 1 of the new exchange"},
    };
    for (const Row& row : rows) {
        const std::string card = FaceAt(Last(), row.move.from.row, row.move.from.col);
        ASSERT_FALSE(card.empty()) << row.what;
        Drag(row.move, 1);
        // Cells before the release point were drawn before the move: look one frame later.
        Run(fake::Idle(), 1);
        const fake::Frame& after = Last();
        if (row.moves) {
            EXPECT_EQ(FaceAt(after, row.move.to.row, row.move.to.col), card) << row.what;
            EXPECT_EQ(FaceAt(after, row.move.from.row, row.move.from.col), "") << row.what;
        } else {
            EXPECT_EQ(FaceAt(after, row.move.to.row, row.move.to.col), "") << row.what;
            EXPECT_EQ(FaceAt(after, row.move.from.row, row.move.from.col), card) << row.what;
            EXPECT_TRUE(ShownInLastFrames(4, "あとはたいひのカードしか")) << row.what;
            EXPECT_TRUE(Shows(after, "<いどうそうさちゅう>")) << row.what;
        }
    }
    // The exchange in progress and its count are kept with the board.
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 1), RunnerQuit);
    EXPECT_EQ(record.boardBytes[81], 1);
    EXPECT_EQ(record.boardBytes[4], 9);  // the 9 of spades on the top escape cell
}

TEST_F(Class2RunnerTest, TwoParkedCardsLeaveSixCountedMoves)
{
    record.resultBytes[5] = 0x01;
    Lay(1);
    const Move moves[] = {
        {{0, 0}, {0, 4}}, {{0, 1}, {4, 0}},  // two parked
        {{0, 2}, {0, 0}}, {{0, 3}, {0, 1}}, {{1, 0}, {0, 2}},
        {{1, 1}, {0, 3}}, {{1, 2}, {1, 0}}, {{1, 3}, {1, 1}},  // six counted
    };
    Play(moves, 8, 1);
    const std::string nine = FaceAt(Last(), 2, 0);
    Drag({{2, 0}, {1, 2}}, 1);
    Run(fake::Idle(), 1);
    EXPECT_EQ(FaceAt(Last(), 2, 0), nine);
    EXPECT_EQ(FaceAt(Last(), 1, 2), "");
}

TEST_F(Class2RunnerTest, ReachingAStarRecordsAClearWithItsCelebration)
{
    Lay(StepNew);
    PlayWorkedExample(1);
    EXPECT_TRUE(Shows(Last(), "[104]┛┗[089]ヨコ[←026]"));
    EXPECT_TRUE(Shows(Last(), "タテ[↑022]"));

    // The next frame finds the player on the star: the clear record and its celebration.
    EXPECT_EQ(Run(fake::Idle(), 1), RunnerContinue);
    EXPECT_TRUE(Shows(Last(), "☆ホシ[1つめ]クリア!!"));
    EXPECT_TRUE(Shows(Last(), "たずねたホシがあおくみえる"));
    EXPECT_TRUE(Shows(Last(), "★グッドジョブ!!"));
    EXPECT_EQ(GetResultWait(1), 1);
    int result = RunnerContinue;
    int frames = 1;
    while (result == RunnerContinue && frames < 200) {
        result = Run(fake::Idle(), 1);
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(result, 0x10);
    EXPECT_TRUE(Shows(Last(), "[どこかをおす]:つぎへ"));
    EXPECT_EQ(record.resultBytes[4], 0x10);
    EXPECT_EQ(record.clearMask[1], 0x10);
    EXPECT_EQ(PackedField(record.packedClears, 2), 1);

    // After the key the journey goes on from the star, which is now blue.
    EXPECT_EQ(RunWithKey(2), RunnerContinue);
    EXPECT_FALSE(Shows(Last(), "ホシ[1つめ]"));
    bool blueStar = false;
    for (const fake::Call& call : Last().calls)
        blueStar |= call.kind == fake::CallKind::Circle && call.x == 187 && call.y == 269 && call.x2 == 18 &&
                    call.color == fake::ColorOf(0, 162, 232);
    EXPECT_TRUE(blueStar);
}

TEST_F(Class2RunnerTest, CometOnAStarIsSurvivedAcrossTheCentreAndTheStarWaitsForTheNext)
{
    Lay(2);
    PlayWorkedExample(2);
    EXPECT_TRUE(Shows(Last(), "じゅうだいじけんはっせい!!"));
    EXPECT_TRUE(Shows(Last(), "げんざいち[-26,22]より"));
    // The warning keeps the key list but takes the place of the rules and the lower-left block.
    EXPECT_TRUE(Shows(Last(), " Q :ゲームをぬける"));
    EXPECT_FALSE(Shows(Last(), "4エリアのカードをこうかんし"));
    EXPECT_FALSE(Shows(Last(), "※[-26,22]"));
    EXPECT_EQ(CometBits(), CometActiveBit);
    for (int i = 0; i < 3; ++i) {
        Run(fake::Idle(), 2);
        EXPECT_FALSE(Shows(Last(), "ホシ[1つめ]"));
        EXPECT_EQ(fake::CountCalls(Last(), fake::CallKind::Circle), 9);  // eight stars and the comet
    }
    // One exchange to [2,-6]: the far side of [0,0] on both axes.
    const Move escape[] = {
        {{5, 7}, {4, 8}}, {{0, 2}, {5, 7}}, {{8, 8}, {8, 4}},
        {{0, 3}, {8, 8}}, {{4, 8}, {0, 2}}, {{8, 4}, {0, 3}},
    };
    Play(escape, 6, 2);
    EXPECT_TRUE(Shows(Last(), "ヨコ[→002]"));
    EXPECT_TRUE(Shows(Last(), "タテ[↓006]"));
    EXPECT_EQ(CometBits(), CometDoneBit);
    for (int i = 0; i < 3; ++i) {
        Run(fake::Idle(), 2);
        EXPECT_FALSE(Shows(Last(), "じゅうだいじけん"));
        EXPECT_FALSE(Shows(Last(), "ホシ[1つめ]"));
    }
    // The star is in the mask but not yet in the clear table.
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 2), 0x10);
    EXPECT_EQ(record.resultBytes[4], 0);
}

TEST_F(Class2RunnerTest, CometFailureForcesAGiveUpWithTheLecture)
{
    Lay(3);
    PlayWorkedExample(3);
    ASSERT_EQ(CometBits(), CometActiveBit);
    // Parking the ace and trading it for the 4 of diamonds stays on the same side.
    Drag({{0, 0}, {0, 4}}, 3);
    Drag({{5, 0}, {0, 0}}, 3);
    EXPECT_EQ(Drag({{0, 4}, {5, 0}}, 3), RunnerForcedGiveUp);
    EXPECT_TRUE(Shows(Last(), "すいせいのじゅうりょくに"));
    EXPECT_TRUE(Shows(Last(), "いみがわからなかったということかの??"));
    EXPECT_FALSE(Shows(Last(), " Q :ゲームをぬける"));
    EXPECT_EQ(CometBits(), CometActiveBit);
    // The class screen answers with ModeFailed; the runner waits for the key and gives up.
    EXPECT_EQ(RunWithKey(3, ModeFailed), RunnerGiveUp);
}

TEST_F(Class2RunnerTest, TiltOfTheBossStageForcesAGiveUp)
{
    Lay(StepBoss);
    // The boss view over the stars: with all 52 cards a blue circle of 78, the small ones 2.
    Run(fake::Idle(), StepBoss);
    std::vector<std::vector<int>> circles;
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Circle)
            circles.push_back({call.x, call.y, call.x2, call.color});
    ASSERT_EQ(circles.size(), 11u);
    EXPECT_EQ(circles[8], (std::vector<int>{200, 280, 78, fake::ColorOf(0, 162, 232)}));
    EXPECT_EQ(circles[9], (std::vector<int>{200, 286, 2, fake::ColorOf(136, 0, 21)}));
    EXPECT_EQ(circles[10], (std::vector<int>{200, 280, 2, fake::ColorOf(34, 177, 76)}));

    EXPECT_EQ(Drag({TemplateCellOf(13), {3, 3}}, StepBoss), RunnerForcedGiveUp);
    EXPECT_TRUE(Shows(Last(), "かたむき8をオーバー!!"));
    EXPECT_TRUE(Shows(Last(), "ヨコ[→013]"));
    EXPECT_TRUE(Shows(Last(), "タテ[↓013]"));
}

TEST_F(Class2RunnerTest, CardFacesHideMoreAtEachLevel)
{
    struct Case {
        std::uint32_t level;
        const char* face;
        bool stars;
        bool heldLabel;
    };
    const Case cases[] = {
        {0, "SA", false, true},
        {1, "S?", false, true},
        {2, "S?", true, false},
        {3, "??", true, false},
    };
    for (const Case& c : cases) {
        record.level = c.level;
        Lay(2);
        Run(fake::OnCell(0, 0, true), 2);
        const fake::Frame& held = Last();
        EXPECT_EQ(FaceAt(held, 0, 1), c.level == 0 ? "S2" : c.level == 3 ? "??" : "S?") << c.level;
        EXPECT_EQ(FaceAt(held, 0, 0), c.face) << c.level;
        const fake::Call* mark = fake::FindText(held, "**");
        EXPECT_EQ(mark != nullptr, c.stars) << c.level;
        bool label = false;
        for (const fake::Call& call : held.calls)
            label |= call.kind == fake::CallKind::Text && call.x == 40 && call.y == 122 && call.text == "SA";
        EXPECT_EQ(label, c.heldLabel) << c.level;
        Run(fake::Idle(), 2);
    }
}

// A comet warning left from an earlier board must not stay up on a new one.
TEST_F(Class2RunnerTest, NewBoardClearsALeftOverCometWarning)
{
    Lay(2);
    PlayWorkedExample(2);
    ASSERT_TRUE(Shows(Last(), "じゅうだいじけんはっせい!!"));
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_G}), 2), RunnerGiveUp);

    // After the give-up class 2 stands at step 1 again.
    record.clearMask[1] = 0;
    Lay(1);
    Run(fake::Idle(), 1);
    EXPECT_FALSE(Shows(Last(), "すいせいせっきんちゅう."));
    EXPECT_TRUE(Shows(Last(), "4エリアのカードをこうかんし"));
    PlayWorkedExample(1);
    Run(fake::Idle(), 1);
    EXPECT_TRUE(Shows(Last(), "☆ホシ[1つめ]クリア!!"));
}

TEST_F(Class2RunnerTest, NewBossBoardAfterALeftOverCometCanStillTilt)
{
    Lay(2);
    PlayWorkedExample(2);
    ASSERT_TRUE(Shows(Last(), "じゅうだいじけんはっせい!!"));
    Lay(StepBoss);
    EXPECT_EQ(Drag({TemplateCellOf(13), {3, 3}}, StepBoss), RunnerForcedGiveUp);
}

// The position of the last board is no reason to reach a star on a new one.
TEST_F(Class2RunnerTest, NewBoardStartsFromItsOwnPosition)
{
    record.resultBytes[5] = 0x01;
    Lay(1);
    PlayWorkedExample(1);
    int result = RunnerContinue;
    for (int i = 0; i < 100 && result == RunnerContinue; ++i)
        result = Run(fake::Idle(), 1);
    ASSERT_EQ(result, 0x10);
    ASSERT_EQ(RunWithKey(2), RunnerContinue);

    // A give-up took the star's bit away; the class comes back at step 1.
    record.clearMask[1] = 0;
    Lay(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Run(fake::Idle(), 1), RunnerContinue);
        EXPECT_FALSE(Shows(Last(), "ホシ[1つめ]"));
    }
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 1), RunnerQuit);

    // Nor does the boss stage win on its first frames without a landing.
    Lay(StepBoss);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Run(fake::Idle(), StepBoss), RunnerContinue);
    EXPECT_EQ(GetResultWait(1), 0);
}

TEST_F(Class2RunnerTest, DamagedSaveValuesAreShownAndMovedSafely)
{
    for (int i = 0; i < 81; ++i)
        record.boardBytes[i] = CardTemplate[i];
    record.boardBytes[0] = 200;       // no card at all
    record.boardBytes[1] = 54;        // class 1's score cell value
    record.boardBytes[4] = 99;        // something on an escape cell
    record.boardBytes[40] = EmptyCell;  // a hole in the window
    record.boardBytes[81] = 255;
    record.packedState = 0xFFFF;
    record.clearMask[1] = 0xFFFF;
    record.level = 9;
    record.classStep[1] = 3;

    EXPECT_EQ(Run(fake::Idle(), 3), RunnerContinue);
    EXPECT_EQ(FaceAt(Last(), 0, 0), "");
    EXPECT_EQ(FaceAt(Last(), 0, 1), "");
    EXPECT_EQ(FaceAt(Last(), 0, 2), "??");
    EXPECT_TRUE(Shows(Last(), "<いどうそうさちゅう>"));
    const Move tries[] = {
        {{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, {{0, 1}, {4, 8}}, {{0, 2}, {4, 4}}, {{0, 3}, {8, 4}},
    };
    for (const Move& move : tries)
        EXPECT_EQ(Drag(move, 3), RunnerContinue);
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 3), 0xFFFF);
    EXPECT_EQ(record.boardBytes[0], 200);
    EXPECT_EQ(record.boardBytes[4], 99);
    EXPECT_EQ(record.boardBytes[40], EmptyCell);
}

}  // namespace
