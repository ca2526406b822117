/*
 * Tests how the class-4 board is laid, turned and drawn. RebuildRing places the line of play
 * (goal, cross block, four opponents, robot) on the outer ring, turned by one of seven transforms.
 * The transform is kept in the shared Ring() state and in its own board cell, and
 * RestoreRingTransform reads it back. The plain tests set Ring() directly, call the board
 * functions on local 81-byte boards, and read the cells. The Class4RingTest cases instead drive
 * the runner one frame at a time through the fixture and read the board it saves on leaving.
 */
#include <cstring>
#include <vector>

#include "tests/worlds/class4/class4_test_support.h"
#include "worlds/class4/class4_board.h"
#include "worlds/class4/class4_play.h"

namespace {

using Board = std::vector<std::uint8_t>;

// A 9 by 9 board with every cell empty, addressed through CellIndex.
Board EmptyBoard() { return Board(81, 0); }

// Reads the cell at (row, col); the raw-pointer overload reads saved record bytes the same way.
int At(const Board& board, int row, int col) { return board[CellIndex(row, col)]; }
int At(const std::uint8_t* board, int row, int col) { return board[CellIndex(row, col)]; }

// Counts the occupied cells on the outer ring, that is row 0 or 8, or column 0 or 8. Index 17 (row
// 1, col 8) is counted; index 40 (row 4, col 4) is not.
int RingPiecesOn(const Board& board)
{
    int n = 0;
    for (int i = 0; i < 81; ++i)
        n += (i / 9 == 0 || i / 9 == 8 || i % 9 == 0 || i % 9 == 8) && board[i] != 0;
    return n;
}

TEST(Class4Board, EachTransformLaysTheLineOfPlayOnItsSideWithTheRobotFacingTheGoal)
{
    // One case per transform 1 to 7: the goal and cross-block corners, the four opponents listed
    // from the goal side, and the robot's start cell and facing.
    struct Case {
        int k;
        BoardCell goal, cross;
        BoardCell opponents[4];  // goal side first
        BoardCell robot;
        int facing;
    };
    const Case cases[] = {
        {1, {8, 8}, {8, 0}, {{8, 7}, {8, 6}, {8, 5}, {8, 4}}, {8, 2}, FacingRight},
        {2, {0, 0}, {0, 8}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, {0, 6}, FacingLeft},
        {3, {0, 8}, {0, 0}, {{0, 7}, {0, 6}, {0, 5}, {0, 4}}, {0, 2}, FacingRight},
        {4, {0, 8}, {8, 8}, {{1, 8}, {2, 8}, {3, 8}, {4, 8}}, {6, 8}, FacingUp},
        {5, {0, 0}, {8, 0}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {6, 0}, FacingUp},
        {6, {8, 8}, {0, 8}, {{7, 8}, {6, 8}, {5, 8}, {4, 8}}, {2, 8}, FacingDown},
        {7, {8, 0}, {0, 0}, {{7, 0}, {6, 0}, {5, 0}, {4, 0}}, {2, 0}, FacingDown},
    };
    // Normal template 0 holds や ひ や ひ from the goal side.
    const int kinds[4] = {OpponentYa, OpponentHi, OpponentYa, OpponentHi};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // The second value is RingTransform; k + RingTransforms marks transform k as waiting for
        // its rebuild. After RebuildRing at step 2 it holds plain k, so the rebuild has been
        // applied.
        Ring() = {0, c.k + RingTransforms};
        Board board = EmptyBoard();
        RebuildRing(board.data(), 2, 0);
        EXPECT_EQ(Ring().RingTransform, c.k);
        EXPECT_EQ(board[TransformCellIndex], TransformBase + c.k);
        EXPECT_EQ(At(board, c.goal.row, c.goal.col), GoalCell);
        EXPECT_EQ(At(board, c.cross.row, c.cross.col), CrossBlock);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(At(board, c.opponents[i].row, c.opponents[i].col), kinds[i]) << "opponent " << i;
        EXPECT_EQ(At(board, c.robot.row, c.robot.col), c.facing);
        EXPECT_EQ(RingPiecesOn(board), 7) << "nothing else on the ring";
        // Counts every occupied cell, not only the interior: the 7 ring pieces plus the transform
        // cell give 8.
        int interior = 0;
        for (int i = 0; i < 81; ++i)
            interior += board[i] != 0;
        EXPECT_EQ(interior, 8) << "the interior is left alone but for the transform";
        // RobotStartOf must agree with where RebuildRing put the robot, because the runner tests
        // use it to find the robot.
        const RobotStart start = RobotStartOf(c.k);
        EXPECT_EQ(start.row, c.robot.row);
        EXPECT_EQ(start.col, c.robot.col);
    }
}

TEST(Class4Board, EarlyStepsAndTheBossStageKeepTheLineInRowEightWhateverTheTransform)
{
    struct Case {
        std::uint16_t step;
        std::uint32_t level;
        int robotCol;
        // A 0 entry means the cell is empty: normal templates leave (8,5) empty, while the boss
        // line fills all five cells.
        int opponents[5];
    };
    const Case cases[] = {
        {0, 0, 6, {OpponentYa, OpponentHi, OpponentYa, OpponentHi, 0}},
        {1, 3, 6, {OpponentYa, OpponentHi, OpponentYa, OpponentHi, 0}},
        {StepBoss, 2, 7, {OpponentHi, OpponentYa, OpponentHi, OpponentYa, OpponentHi}},
        {StepBoss, 0, 7, {OpponentYa, OpponentYa, OpponentHi, OpponentHi, OpponentHi}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " level " << c.level);
        // Case 5 of the previous test would put the line in column 0. Finding it in row 8 shows
        // these steps lay the line unturned, though the transform cell is still written.
        Ring() = {0, 5 + RingTransforms};
        Board board = EmptyBoard();
        RebuildRing(board.data(), c.step, c.level);
        EXPECT_EQ(board[TransformCellIndex], TransformBase + 5) << "a transform is drawn all the same";
        EXPECT_EQ(At(board, 8, 0), GoalCell);
        EXPECT_EQ(At(board, 8, 8), CrossBlock);
        EXPECT_EQ(At(board, 8, c.robotCol), FacingLeft);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(At(board, 8, 1 + i), c.opponents[i]) << "(8," << 1 + i << ")";
    }
}

TEST(Class4Board, AnAppliedTransformLeavesTheRingAsThePlayLeftIt)
{
    // A transform without the pending offset counts as already applied: RebuildRing leaves the
    // ring as play left it, with the lone opponent and no new pieces.
    Ring() = {0, 3};
    Board board = EmptyBoard();
    board[CellIndex(0, 5)] = OpponentHi;
    RebuildRing(board.data(), 2, 0);
    EXPECT_EQ(Ring().RingTransform, 3);
    EXPECT_EQ(At(board, 0, 5), OpponentHi);
    EXPECT_EQ(RingPiecesOn(board), 1);
}

TEST(Class4Board, TheTransformComesBackFromItsCellOnlyWhenItIsOneTheGameStores)
{
    struct Case {
        int cell;
        int k;
    };
    // 0x68 to 0x6E come back as a pending rebuild; a damaged value draws a new transform.
    const Case cases[] = {{0x00, 0}, {0x50, 0}, {0x67, 0}, {0x68, 8}, {0x6B, 11}, {0x6E, 14}, {0x6F, 0}, {0xFF, 0}};
    // 0x6B gives 11. The next test and the restart test read that as transform 4 plus
    // RingTransforms, so RingTransforms is 7. Values outside the stored range give 0, and a new
    // transform is then drawn.
    for (const Case& c : cases)
        EXPECT_EQ(RestoreRingTransform(c.cell), c.k) << std::hex << c.cell;
}

TEST(Class4Board, MarkingARebuildKeepsTheTransformPending)
{
    struct Case {
        int before;
        int after;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {4, 11}, {7, 14}, {8, 8}, {14, 14}};
    // An applied transform gains RingTransforms (1 becomes 8, 7 becomes 14). Both 0 and an already
    // pending value are left alone, so marking twice stays in range.
    for (const Case& c : cases) {
        Ring().RingTransform = c.before;
        MarkRingRebuild();
        EXPECT_EQ(Ring().RingTransform, c.after) << c.before;
    }
}

TEST(Class4Board, TemplateChoiceByLevelAndClearCount)
{
    struct Case {
        std::uint32_t level;
        int clearCount;
        int number;
    };
    // Counts past 7 choose as 7 does: level 0 gives 5 for both 7 and 200, and level 3 gives 7 for
    // both 7 and 8.
    const Case cases[] = {
        {0, 0, 0}, {0, 3, 5},  {0, 6, 0},   {0, 7, 5}, {0, 200, 5},       {1, 0, 4},       {1, 9, 7},
        {2, 2, 4}, {2, 7, 5},  {3, 0, 1},   {3, 4, 0}, {3, 7, 7},         {3, 8, 7},
        // A level above Lv.4 reads as Lv.4.
        {4, 1, 7}, {9, 3, 3},  {0xFFFFFFFF, 6, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateChoice(c.level, c.clearCount), c.number) << "level " << c.level << " count " << c.clearCount;
}

TEST(Class4Board, StageStartLaysTheTemplateAndKeepsTheProgramUnlessANewStageIsAsked)
{
    ProgressRecord record{};
    NewProgress(record);
    // The previous board holds two registered commands, the count cell, an old transform and an
    // old ring piece. Only the program part can survive.
    Board previous = EmptyBoard();
    previous[CellIndex(1, 2)] = RegisteredBase + CmdForward;
    previous[CellIndex(1, 3)] = RegisteredBase + CmdTakeFront;
    previous[CountCellIndex] = 0x2A;
    previous[TransformCellIndex] = TransformBase + 2;
    previous[CellIndex(0, 3)] = OpponentHi;  // the old ring goes

    struct Case {
        std::uint16_t reload;
        std::uint16_t step;
        std::uint32_t level;
        int clearCount;
        const Class4Template& expected;
        bool keepsProgram;
    };
    const Case cases[] = {
        {ReloadNewStage, 2, 0, 3, NormalTemplate(3), false},
        {ReloadNone, StepNew, 0, 3, NormalTemplate(3), true},
        // No template beyond the eighth: 8 and more take the last, as TemplateChoice does.
        {ReloadNewStage, 2, 0, 9, NormalTemplate(7), false},
        {ReloadNewStage, StepBoss, 1, 0, BossTemplate(1), false},
        // A level above Lv.4 takes the Lv.4 boss.
        {ReloadNewStage, StepBoss, 7, 0, BossTemplate(3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reload " << c.reload << " step " << c.step << " count " << c.clearCount);
        record.reloadFlag[3] = c.reload;
        record.level = c.level;
        record.clearCount[3] = static_cast<std::uint16_t>(c.clearCount);
        // 0xEE fills the board first, so any cell LayStageBoard leaves unwritten shows up as a
        // mismatch.
        Board board(81, 0xEE);
        LayStageBoard(board.data(), previous.data(), record, c.step);
        for (int i = 0; i < 81; ++i) {
            // Only a stage started without a new-stage request keeps the registered commands
            // (values from RegisteredBase up) and the count cell. Every other cell, including the
            // old transform and ring piece, comes from the template.
            const bool kept = c.keepsProgram && (previous[i] >= RegisteredBase || i == CountCellIndex);
            EXPECT_EQ(board[i], kept ? previous[i] : c.expected.cells[i]) << "cell " << i;
        }
    }
    EXPECT_EQ(BossTemplate(3).cells[CellIndex(8, 2)], OpponentYa);
    EXPECT_EQ(NormalTemplate(7).cells[CellIndex(8, 2)], OpponentYa);
}

TEST(Class4Board, PiecesAreDrawnWithTheirPicturesAndMarks)
{
    struct Case {
        int value;
        int picture;  // 0: none
        std::vector<std::string> texts;
    };
    const std::vector<std::string> ya = {" ↑", " ↓", "←", "  →"};
    const std::vector<std::string> hi = {"★★", "￥￥"};
    const Case cases[] = {
        {0, 0, {}},
        {FacingUp, 2, {"■■"}},
        {FacingRight + ArmourYa, 2, {"■■", " ↑", " ↓", "←", "  →"}},
        {FacingLeft + ArmourHi, 2, {"■■", "★★", "￥￥"}},
        {OpponentYa, 4, ya},
        {OpponentHi, 4, hi},
        {CrossBlock, 7, {}},
        {MonumentCell, 9, {}},
        {GoalCell, 10, {}},
        {ListHeaderA, 0, {}},
    };
    // Each picture handle is given its box number, so the handle drawn names the picture. Unset
    // handles stay 0, as does a value that draws nothing.
    ScreenResources resources{};
    resources.graphBox2 = 2;
    resources.graphBox4 = 4;
    resources.graphBox7 = 7;
    resources.graphBox9 = 9;
    resources.graphBox10 = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fake::Reset({fake::Idle()});
        fake::BeginFrame();
        // A robot value is its facing plus any armour; the armour adds that opponent's marks after
        // the robot's own.
        DrawBoardPiece(resources, 3, 8, c.value);
        const fake::Frame& frame = fake::CurrentFrame();
        int picture = 0;
        for (const fake::Call& call : frame.calls) {
            if (call.kind == fake::CallKind::Graph) {
                picture = call.handle;
                // The picture goes at (41 + 40*col, 121 + 40*row) and the text at (23 + 40*col,
                // 106 + 40*row). For row 3, col 8 these are (361, 241) and (343, 226).
                EXPECT_EQ(call.x, 41 + 40 * 8);
                EXPECT_EQ(call.y, 121 + 40 * 3);
            } else if (call.kind == fake::CallKind::Text) {
                EXPECT_EQ(call.x, 23 + 40 * 8);
                EXPECT_EQ(call.y, 106 + 40 * 3);
            }
        }
        // picture holds the handle of the last picture call, 0 when there was none.
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(fake::Texts(frame), c.texts);
    }
}

class Class4RingTest : public Class4Test {};

TEST_F(Class4RingTest, ASavedTransformIsBuiltAgainAfterARestartWithTheProgramAsSaved)
{
    // Restart at step 3 on template 0 with transform 4 stored as pending. One frame rebuilds the
    // ring, putting the goal at (0,8) and the robot at (6,8), as in case 4 of the first test.
    step = 3;
    std::memcpy(record.boardBytes, NormalTemplate(0).cells, 81);
    record.boardBytes[CellIndex(1, 2)] = RegisteredBase + CmdForward;
    record.boardBytes[CountCellIndex] = 0x29;
    record.boardBytes[TransformCellIndex] = 0x6B;  // transform 4
    Run(fake::Idle());
    EXPECT_EQ(PictureOn(0, 8), 10) << "goal";
    EXPECT_EQ(PictureOn(8, 8), 7) << "cross block";
    EXPECT_EQ(PictureOn(6, 8), 2) << "robot";
    EXPECT_EQ(PictureOn(1, 8), 4) << "first opponent";
    // Template 0 kept its line in row 8, and the rebuild cleared it from there.
    EXPECT_EQ(PictureOn(8, 0), 0) << "row 8 is empty now";
    // The saved board holds the turned robot, the transform cell, the registered command and the
    // count cell.
    const std::uint8_t* saved = BoardAfterLeaving();
    EXPECT_EQ(At(saved, 6, 8), FacingUp);
    EXPECT_EQ(At(saved, 7, 7), 0x6B);
    EXPECT_EQ(At(saved, 1, 2), RegisteredBase + CmdForward);
    EXPECT_EQ(At(saved, 1, 4), 0x29);
}

TEST_F(Class4RingTest, ADrawnTransformIsKeptInTheBoardAndRebuiltAfterAnExitKey)
{
    step = 2;
    StartStage();
    const int k = Ring().RingTransform;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 7);
    // Leaving saves the board, marks the ring for a rebuild and drops the template index, as
    // checked below.
    const std::uint8_t* saved = BoardAfterLeaving();
    const RobotStart robot = RobotStartOf(k);
    EXPECT_EQ(At(saved, robot.row, robot.col), robot.facing);
    EXPECT_EQ(At(saved, 7, 7), TransformBase + k);
    // A restart reads it back as the same transform, pending its rebuild.
    EXPECT_EQ(RestoreRingTransform(saved[TransformCellIndex]), k + RingTransforms);
    // Leaving marked the ring for a rebuild and let go of the template.
    EXPECT_EQ(Ring().RingTransform, k + RingTransforms);
    EXPECT_EQ(Ring().TemplateIndex, NoTemplate);
    // The next frame applies the pending rebuild, and the robot picture is back on its start cell.
    Run(fake::Idle());
    EXPECT_EQ(Ring().RingTransform, k);
    EXPECT_EQ(PictureOn(robot.row, robot.col), 2);
}

TEST_F(Class4RingTest, ADamagedTransformCellDrawsANewTransform)
{
    step = 2;
    std::memcpy(record.boardBytes, NormalTemplate(0).cells, 81);
    // 0xF3 lies outside the stored range, so the transform is read back as 0 and one from 1 to 7
    // is drawn.
    record.boardBytes[TransformCellIndex] = 0xF3;
    Run(fake::Idle());
    const int k = Ring().RingTransform;
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 7);
    EXPECT_EQ(PictureOn(RobotStartOf(k).row, RobotStartOf(k).col), 2);
}

TEST_F(Class4RingTest, AFirstStageLaysTemplateZeroAndBuildsTheRingUntransformedAtStepOne)
{
    // Step 0 only lays template 0; the ring is built and a transform drawn on the first frame of
    // step 1.
    step = 0;
    ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
    EXPECT_EQ(Ring().RingTransform, 0) << "nothing drawn at the stage start";
    step = 1;
    Run(fake::Idle());
    EXPECT_EQ(Ring().TemplateIndex, 0);
    EXPECT_GE(Ring().RingTransform, 1);
    // At step 1 the line stays in row 8 (robot at (8,6), goal at (8,0)), although a transform was
    // drawn.
    EXPECT_EQ(PictureOn(8, 6), 2);
    EXPECT_EQ(PictureOn(8, 0), 10);
    const std::uint8_t* saved = BoardAfterLeaving();
    EXPECT_EQ(At(saved, 8, 6), FacingLeft);
    // At step 1 the drawn transform is still pending (k + RingTransforms), while its cell holds
    // TransformBase + k, hence the subtraction.
    EXPECT_EQ(At(saved, 7, 7), TransformBase + Ring().RingTransform - RingTransforms);
}

// A clear lets go of the template and the transform; the ring is built anew once the
// result has been acknowledged. The clear here is one already in the record, shown on the
// first frame because the introduction kept the mask from being taken as seen.
TEST_F(Class4RingTest, AClearLetsGoOfTemplateAndTransformAndTheNextStageGetsNewOnes)
{
    record.resultBytes[4 * 3 + 1] = 0;  // the introduction runs once
    record.clearCount[0] = 1;
    record.clearMask[3] = 0x01;
    record.level = 1;
    Program().ProgramRunning = 1;
    int result = RunnerContinue;
    int celebrationFrames = 0;
    // Runs at most 800 frames until the runner hands up a result.
    for (int f = 0; f < 800 && result == RunnerContinue; ++f) {
        result = Run(fake::Idle());
        const bool celebrating = Shows("グッドジョブ!!") || Shows("ちょうせんけんゲット!!");
        celebrationFrames += celebrating;
        if (celebrating) {
            EXPECT_FALSE(Shows("このレベルのじょうけん")) << "no bottom-left lines during the celebration";
        }
    }
    ASSERT_EQ(result, 0x01);
    // The celebration lasts exactly 100 frames, and no condition lines show during it.
    EXPECT_EQ(celebrationFrames, 100);
    EXPECT_EQ(Ring().RingTransform, NoTransform);
    EXPECT_EQ(Ring().TemplateIndex, NoTemplate);
    EXPECT_EQ(Program().ProgramRunning, 0);
    // The clear is counted first, as the class screen would; the acknowledging key then lays the
    // next stage with TemplateChoice(1, 1).
    record.clearCount[3] = 1;
    RunWithKey(fake::Idle());
    EXPECT_EQ(Ring().TemplateIndex, TemplateChoice(1, 1));
    EXPECT_GE(Ring().RingTransform, 1);
    EXPECT_EQ(PictureOn(8, 6), 2);
    EXPECT_TRUE(Shows("かんもんはまだあるよ.")) << "the step texts now";
}

}  // namespace
