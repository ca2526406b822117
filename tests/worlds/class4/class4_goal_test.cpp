#include "worlds/class4/class4_goal.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/worlds/class4/class4_play_support.h"
#include "tests/worlds/class4/class4_test_support.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_turns.h"
#include "worlds/stage_runners.h"

namespace {

TEST(Class4Goal, TheGoalIsAnEdgeFacedOutOfWithoutArmour)
{
    struct Case {
        int row, col, value;
        bool atGoal;
    };
    const Case cases[] = {
        // The four corners, facing out along the line that ends there.
        {8, 0, FacingLeft, true},
        {8, 8, FacingRight, true},
        {0, 0, FacingLeft, true},
        {0, 8, FacingRight, true},
        {0, 8, FacingUp, true},
        {0, 0, FacingUp, true},
        {8, 8, FacingDown, true},
        {8, 0, FacingDown, true},
        // Facing into the board, or along the edge away from the corner.
        {8, 0, FacingRight, false},
        {8, 0, FacingUp, false},
        {0, 8, FacingLeft, false},
        {0, 8, FacingDown, false},
        // Armour never reaches the goal.
        {8, 0, FacingLeft + ArmourYa, false},
        {8, 0, FacingLeft + ArmourHi, false},
        {0, 8, FacingUp + ArmourYa, false},
        {8, 8, FacingRight + ArmourHi, false},
        // Cells along an edge, facing along the line: not yet there.
        {8, 3, FacingLeft, false},
        {8, 5, FacingRight, false},
        {3, 8, FacingUp, false},
        {5, 0, FacingDown, false},
        {0, 4, FacingLeft, false},
        // The test looks at the cell alone (in play the robot never faces out mid-line).
        {8, 3, FacingDown, true},
        // Not the robot at all.
        {8, 0, GoalCell, false},
        {8, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAtGoal(c.row, c.col, c.value), c.atGoal) << c.row << "," << c.col << " value " << c.value;
    }
}

TEST(Class4Goal, TheLevelConditionsAreTestedInTheirOrder)
{
    struct Case {
        std::uint32_t level;
        int self, other, salute, respect, apology;
        int outcome;
    };
    const Case cases[] = {
        // Lv.1: any unarmoured arrival.
        {0, 3, 4, 0, 0, 0, GoalReached},
        // Lv.2: a salute once anything has fallen.
        {1, 0, 0, 0, 0, 0, GoalReached},
        {1, 2, 0, 0, 0, 0, FailSaluteMissing},
        {1, 0, 1, 0, 0, 0, FailSaluteMissing},
        {1, 2, 0, 1, 0, 0, GoalReached},
        // Lv.3: respect exactly the fallen total.
        {2, 2, 2, 1, 4, 0, GoalReached},
        {2, 2, 2, 1, 3, 0, FailRespectMismatch},
        {2, 2, 2, 0, 3, 0, FailSaluteMissing},
        {2, 0, 0, 0, 0, 0, GoalReached},
        // Lv.4: apology exactly SelfCount once the robot itself has beaten any.
        {3, 0, 3, 1, 3, 0, GoalReached},
        {3, 2, 1, 1, 3, 2, GoalReached},
        {3, 2, 1, 1, 3, 1, FailApologyMismatch},
        {3, 2, 1, 1, 2, 1, FailRespectMismatch},
        {3, 2, 0, 0, 0, 0, FailSaluteMissing},
        // A damaged level above Lv.4 is taken as Lv.4.
        {7, 2, 0, 1, 2, 0, FailApologyMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.self) + " " + std::to_string(c.other) + " " +
                     std::to_string(c.salute) + " " + std::to_string(c.respect) + " " + std::to_string(c.apology));
        const ArrivalCounts counts{c.self, c.other, c.salute, c.respect, c.apology};
        EXPECT_EQ(JudgeRobotCell(c.level, 8, 0, FacingLeft, counts), c.outcome);
        // Away from the goal nothing is judged.
        EXPECT_EQ(JudgeRobotCell(c.level, 8, 1, FacingLeft, counts), ProgramGoesOn);
        EXPECT_EQ(JudgeRobotCell(c.level, 8, 0, FacingLeft + ArmourHi, counts), ProgramGoesOn);
    }
}

const fake::Frame& Drawn(const std::function<void()>& draw)
{
    fake::BeginFrame();
    draw();
    return fake::Frames().back();
}

class Class4ReasonLinesTest : public GameTest {};

TEST_F(Class4ReasonLinesTest, EveryReasonHasItsRedLineAndTwoHaveMore)
{
    const int red = fake::ColorOf(255, 0, 0);
    const int yellow = fake::ColorOf(255, 242, 0);
    for (int reason = -1; reason <= 23; ++reason) {
        SCOPED_TRACE(reason);
        const fake::Frame& f = Drawn([reason] { DrawReasonLines(reason); });
        std::vector<const fake::Call*> texts;
        for (const fake::Call& c : f.calls)
            if (c.kind == fake::CallKind::Text) texts.push_back(&c);
        const char* first = FailReasonText(reason);
        if (reason < 1 || reason == 5 || reason > 21) {
            EXPECT_EQ(first, nullptr);
            EXPECT_TRUE(f.calls.empty());
            continue;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->text, std::string("## ") + first);
        EXPECT_EQ(texts[0]->x, 30);
        EXPECT_EQ(texts[0]->y, 490);
        EXPECT_EQ(texts[0]->color, red);
        if (reason == FailNotReached) {
            ASSERT_EQ(texts.size(), 6u);
            const char* hints[] = {"## --コマンドがたりていないとか…", "## --へんしんしたまま(ヨロイのまま)で",
                                   "## --ゴールしようとしたとか…", "## --Lv.2いこうでじょうけんをクリア",
                                   "## --していないとか…"};
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(texts[i + 1]->text, hints[i]);
                EXPECT_EQ(texts[i + 1]->x, 30);
                EXPECT_EQ(texts[i + 1]->y, 510 + 20 * i);
                EXPECT_EQ(texts[i + 1]->color, yellow);
            }
        } else if (reason == FailNoArmourToPut) {
            ASSERT_EQ(texts.size(), 6u);
            EXPECT_EQ(texts[1]->text, "## --せきひのあるじがおんな…めがみだとは");
            EXPECT_EQ(texts[2]->text, "## --いってなかったけどね…");
            EXPECT_EQ(texts[3]->text, "## --(いっぱつアウト…つぎはきをつけて…)");
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(texts[i]->y, 490 + 20 * i);
                EXPECT_EQ(texts[i]->color, yellow);
                EXPECT_EQ(texts[i]->size, 16);
            }
            for (int i : {4, 5}) {
                EXPECT_EQ(texts[i]->text, "きゃあ～～～!!");
                EXPECT_EQ(texts[i]->size, 26);
            }
            EXPECT_EQ(texts[4]->x, 183);
            EXPECT_EQ(texts[4]->y, 266);
            EXPECT_EQ(texts[4]->color, fake::ColorOf(255, 255, 255));
            EXPECT_EQ(texts[5]->x, 185);
            EXPECT_EQ(texts[5]->y, 268);
            EXPECT_EQ(texts[5]->color, red);
            EXPECT_EQ(fake::FontSize(), 16);
        } else {
            EXPECT_EQ(texts.size(), 1u);
        }
    }
    EXPECT_STREQ(FailReasonText(FailShot), "--[や]にいられたよ!!");
    EXPECT_STREQ(FailReasonText(FailApologyMismatch), "--あいてへのしゃいがただしくない!!");
}

TEST_F(Class4ReasonLinesTest, TheRobotJumpsOnItsGoalCellEveryFiveFrames)
{
    const int white = fake::ColorOf(255, 255, 255);
    const int green = fake::ColorOf(0, 255, 0);
    for (int v = 99; v >= 0; --v) {
        SCOPED_TRACE(v);
        const fake::Frame& f = Drawn([v] { DrawGoalJump(8, 8, v, RobotHandle); });
        const bool raised = v % 10 >= 5;
        ASSERT_FALSE(f.calls.empty());
        const fake::Call& robot = f.calls[0];
        EXPECT_EQ(robot.kind, fake::CallKind::Graph);
        EXPECT_EQ(robot.handle, RobotHandle);
        EXPECT_EQ(robot.x, raised ? 43 + 320 : 41 + 320);
        EXPECT_EQ(robot.y, raised ? 119 + 320 : 121 + 320);
        const fake::Call* mark = fake::FindText(f, "■■");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->x, raised ? 25 + 320 : 23 + 320);
        EXPECT_EQ(mark->y, raised ? 104 + 320 : 106 + 320);
        EXPECT_EQ(mark->color, white);
        std::vector<std::vector<int>> lines;
        for (const fake::Call& c : f.calls) {
            if (c.kind != fake::CallKind::Line) continue;
            EXPECT_EQ(c.color, green);
            lines.push_back({c.x, c.y, c.x2, c.y2});
        }
        if (!raised) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        const std::vector<std::vector<int>> expected = {
            {65, 470, 340, 459}, {65, 470, 379, 459}, {542, 36, 340, 420}, {542, 36, 379, 459}};
        EXPECT_EQ(lines, expected);
    }
}

// Play on a hand-built board, up to the goal.
class Class4GoalPlayTest : public Class4PlayTest {};

TEST_F(Class4GoalPlayTest, AnUnarmouredArrivalAnnouncesTheClearAndEndsThePass)
{
    struct Case {
        int clearCount;
        int pending;
    };
    // The announced bit stays within the eight bits of the clear mask.
    const Case cases[] = {{0, 1}, {3, 4}, {7, 8}, {8, 8}, {12, 8}};
    for (int k : {0, 1, 3, 6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(k) + " clears " + std::to_string(c.clearCount));
            record.clearCount[3] = static_cast<std::uint16_t>(c.clearCount);
            Fresh(k, "GR.....yX", {CmdForward, CmdNone});
            RunHalf();
            EXPECT_EQ(Line(), "R......yX");
            EXPECT_EQ(frame.PendingClear, c.pending);
            EXPECT_EQ(TurnState().GoalReachedCell.row, At(0).row);
            EXPECT_EQ(TurnState().GoalReachedCell.col, At(0).col);
            EXPECT_TRUE(PassJumped());
            EXPECT_EQ(frame.FailurePending, 0);
            // The program still counts as running until the clear is recorded; the next
            // frame does nothing.
            EXPECT_EQ(Program().ProgramRunning, 1);
            EXPECT_EQ(TurnState().HalfIndex, 0);
            EXPECT_EQ(TurnState().TurnIndex, 0);
            Frame();
            EXPECT_EQ(TurnState().HalfActed, 0);
            EXPECT_EQ(Line(), "R......yX");
        }
    }
}

TEST_F(Class4GoalPlayTest, ArmourTakenOffOnTheGoalCornerClearsInThatHalf)
{
    for (int k : {0, 1, 5}) {
        SCOPED_TRACE(k);
        Fresh(k, "GY......X", {CmdForward, CmdPutBack});
        RunHalf();
        EXPECT_EQ(Line(), "Y.......X");
        EXPECT_EQ(frame.PendingClear, 0);
        RunHalf();
        EXPECT_EQ(Line(), "Ry......X");
        EXPECT_EQ(frame.PendingClear, 1);
        EXPECT_EQ(TurnState().HalfIndex, 1);
        // Put off the board's end, the armour is simply gone and the goal is reached too.
        Fresh(k, "Y.......X", {CmdPutFront});
        RunHalf();
        EXPECT_EQ(Line(), "R.......X");
        EXPECT_EQ(frame.PendingClear, 1);
    }
}

TEST_F(Class4GoalPlayTest, TheLevelsAskForTheSaluteAfterADefeat)
{
    struct Case {
        std::uint32_t level;
        const char* line;
        std::vector<int> program;
        bool clears;
        const char* after;
    };
    // The robot in [ひ] armour beats the [ひ] before the goal (fallen 2), then arrives.
    const Case cases[] = {
        {0, "GhH.....X", {CmdForward, CmdNone, CmdForward}, true, "R.......X"},
        {1, "GhH.....X", {CmdForward, CmdNone, CmdForward}, false, "RM......X"},
        {1, "G.R.....X", {CmdForward, CmdNone, CmdForward}, true, "R.......X"},
        {1, "GhH.....X", {CmdForward, CmdTurnRight, CmdSalute, CmdForward}, true, "R.......X"},
        {2, "GhH.....X", {CmdForward, CmdTurnRight, CmdSalute, CmdForward}, false, "RM......X"},
        {3, "GhH.....X", {CmdForward, CmdTurnRight, CmdSalute, CmdRespect1 + 1, CmdApology1 + 1, CmdForward},
         true, "R.......X"},
    };
    const int reasons[] = {0, FailSaluteMissing, 0, 0, FailRespectMismatch, 0};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        record.level = c.level;
        Fresh(0, c.line, c.program);
        RunUntil([this] { return frame.PendingClear != 0 || frame.FailurePending != 0; });
        EXPECT_EQ(Line(), c.after);
        EXPECT_EQ(frame.PendingClear != 0, c.clears);
        // A failure at the goal marks the cell the robot came from.
        if (!c.clears) {
            EXPECT_TRUE(Failed(reasons[i], At(1)));
        }
    }
}

// Counts the saves made while the folder is watched: every save renames its new file over
// the save file.
class SaveWatch {
public:
    explicit SaveWatch(const std::string& folder)
    {
        fd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO);
    }
    ~SaveWatch() { close(fd); }
    int Saves()
    {
        alignas(inotify_event) char buffer[4096];
        int saves = 0;
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && std::strcmp(e->name, SaveFileName) == 0) ++saves;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return saves;
    }

private:
    int fd;
};

TEST_F(Class4GoalPlayTest, EveryFailureIsChargedAndSavedOnce)
{
    // The robot's own failure, an opponent's, and one at the goal.
    struct Case {
        std::uint32_t level;
        const char* line;
        std::vector<int> program;
        int reason;
    };
    const Case cases[] = {
        {0, "G....yR.X", {CmdForward}, FailCrash},
        {0, "G....hR.X", {CmdNone, CmdNone}, FailCaught},
        {1, "GhH.....X", {CmdForward, CmdNone, CmdForward}, FailSaluteMissing},
    };
    SaveWatch watch(folder.string());
    int charged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        record.level = c.level;
        Fresh(0, c.line, c.program);
        watch.Saves();
        RunUntil([this] { return frame.FailurePending != 0; });
        EXPECT_EQ(frame.TimedMessage.reason, c.reason);
        EXPECT_EQ(watch.Saves(), 1);
        EXPECT_EQ(PackedField(record.packedFails, 4), ++charged);
    }
}

TEST_F(Class4GoalPlayTest, AFailedSaveStopsTheStepAtOnce)
{
    ASSERT_EQ(mkdir(SaveFileName, 0755), 0);  // a folder in the save file's place
    Lay(0, "G....yR.X");
    Compile({CmdForward});
    RunUntil([this] { return frame.saveFailed; });
    // Charged in memory, and nothing more done for the failure.
    EXPECT_EQ(PackedField(record.packedFails, 4), 1);
    EXPECT_EQ(Line(), "G....y..X");
    EXPECT_FALSE(PassJumped());
}


// The whole stage through the class-4 runner, as a player drives it.
class Class4StageTest : public Class4Test {
protected:
    void RegisterAll(const std::vector<int>& program)
    {
        for (int code : program) Register(code);
    }

    // Idle frames until the last one shows the text (fails past the cap).
    int RunUntilShown(const std::string& text, int cap = 400)
    {
        for (int n = 1; n <= cap; ++n) {
            const int result = Run(fake::Idle());
            if (result != RunnerContinue) {
                ADD_FAILURE() << "result " << result << " before " << text;
                return n;
            }
            if (Shows(text)) return n;
        }
        ADD_FAILURE() << text << " not shown in " << cap << " frames";
        return cap;
    }

    // Idle frames until the runner hands up a result.
    int RunToResult(int& frames, int cap = 400)
    {
        for (frames = 1; frames <= cap; ++frames) {
            const int result = Run(fake::Idle());
            if (result != RunnerContinue) return result;
        }
        return RunnerContinue;
    }

    const fake::Call* Graph(int handle, int x, int y) const
    {
        for (const fake::Call& c : Last().calls)
            if (c.kind == fake::CallKind::Graph && c.handle == handle && c.x == x && c.y == y) return &c;
        return nullptr;
    }
};

// Template 0 at Lv.1, the line in row 8: G や ひ や ひ . R . X. The robot takes the first
// [ひ]'s armour, lets the next [ひ] fall on it, takes a [や]'s armour, walks to the goal
// and puts the armour down behind it there.
const std::vector<int> WinningProgram = {
    CmdForward, CmdTakeFront,  // turn 0
    CmdForward, CmdNone,       // turn 1
    CmdTakeFront, CmdForward,  // turn 2
    CmdForward, CmdNone,       // turn 3
    CmdForward, CmdNone,       // turn 4
    CmdForward, CmdPutBack,    // turn 5: on the goal corner in armour, then without
};

TEST_F(Class4StageTest, AStagePlayedToItsGoalIsCelebratedAndTheNextStageFollows)
{
    StartStage();
    RegisterAll(WinningProgram);
    Compile();
    RunUntilShown("かんもん[1つめ]つうか!!", 500);
    // The clear is recorded on the frame after the goal: the program has stopped, the
    // robot jumps on the goal corner, raised first.
    EXPECT_EQ(Program().ProgramRunning, 0);
    EXPECT_EQ(TurnState().SelfCount, 0);
    EXPECT_EQ(PictureOn(8, 0), 2);
    EXPECT_NE(Graph(2, 43, 439), nullptr);
    int frames = 0;
    bool lowered = false;
    int result = RunnerContinue;
    for (frames = 1; frames <= 120 && result == RunnerContinue; ++frames) {
        result = Run(fake::Idle());
        lowered = lowered || Graph(2, 41, 441) != nullptr;
    }
    EXPECT_TRUE(lowered);
    EXPECT_EQ(frames - 1, 99);  // 100 frames of celebration in all
    EXPECT_EQ(result, 0x01);
    EXPECT_EQ(record.clearMask[3], 0x01);

    // The class screen counts the clear and moves the step on; after the key the next
    // stage is laid: template 1 (や や や ひ), turned by a newly drawn transform.
    record.clearCount[3] = 1;
    step = 2;
    EXPECT_EQ(RunWithKey(fake::Idle()), RunnerContinue);
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q})), 0x01);
    const std::uint8_t* board = record.boardBytes;
    const int k = board[TransformCellIndex] - TransformBase;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 7);
    const char expected[] = {GoalCell, OpponentYa, OpponentYa, OpponentYa, OpponentHi, 0, 0, 0, CrossBlock};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const BoardCell c = LineCellOf(k, i);
        const int robotAt = 6;
        EXPECT_EQ(board[CellIndex(c.row, c.col)], i == robotAt ? RobotFacingOf(k) : expected[i]);
    }
    // The registered program stays for the next stage.
    EXPECT_EQ(board[CountCellIndex], ListItemBase + static_cast<int>(WinningProgram.size()));
}

TEST_F(Class4StageTest, AClearPastTheEighthIsStillCelebratedAndPlayGoesOn)
{
    // Eight clears at this level already: the announced bit is the last one, already set.
    // The stage is laid untransformed (step 1): template 5, G や や ひ ひ . R . X.
    record.clearCount[3] = 8;
    record.clearMask[3] = 0xFF;
    record.packedClears = WithPackedField(record.packedClears, 4, 8);
    StartStage();
    RegisterAll({CmdNone, CmdNone,  CmdTakeFront, CmdNone,  CmdNone, CmdNone,  CmdTakeFront, CmdForward,
                 CmdForward, CmdNone,  CmdForward, CmdNone,  CmdForward, CmdNone,  CmdForward, CmdNone,
                 CmdForward, CmdNone});
    Compile();
    RunUntilShown("かんもん[8つめ]つうか!!", 700);
    EXPECT_EQ(Program().ProgramRunning, 0);
    EXPECT_EQ(PictureOn(8, 0), 2);
    int frames = 0;
    EXPECT_EQ(RunToResult(frames), 0xFF);
    EXPECT_EQ(frames, 99);
    EXPECT_EQ(record.clearMask[3], 0xFF);
    // After the key the ring is back at its start and a new program can run.
    EXPECT_EQ(RunWithKey(fake::Idle()), RunnerContinue);
    EXPECT_EQ(PictureOn(8, 6), 2);
    EXPECT_FALSE(Shows("プレイちゅう!!"));
}

TEST_F(Class4StageTest, AFailureIsShownWithItsLinesThenReportedAndTheStageStartsOver)
{
    StartStage();
    Register(CmdNone);
    Compile();
    RunUntilShown("## --たどりつけなかったよ!!");
    // The B half ran the おわり: the monument stands where the robot stood, with the marker.
    EXPECT_TRUE(Shows("☆バッドジョブ!!"));
    EXPECT_TRUE(Shows("## --コマンドがたりていないとか…"));
    EXPECT_TRUE(Shows("## --していないとか…"));
    EXPECT_EQ(PictureOn(8, 6), 1);
    EXPECT_EQ(Program().ProgramRunning, 0);
    EXPECT_EQ(PackedField(record.packedFails, 4), 1);
    ProgressRecord saved{};
    ASSERT_TRUE(LoadProgress(saved));
    EXPECT_EQ(PackedField(saved.packedFails, 4), 1);

    // The failing cell is drawn again from the next frame on.
    EXPECT_EQ(Run(fake::Idle()), RunnerContinue);
    EXPECT_NE(Graph(9, 41 + 240, 121 + 320), nullptr);
    int frames = 0;
    EXPECT_EQ(RunToResult(frames), RunnerFailed);
    EXPECT_EQ(frames, 99);  // the rest of the display, then the failure exit
    EXPECT_EQ(TurnState().TurnPhase, WaitingHalfA);
    EXPECT_FALSE(LineFixed(TurnState()));
    // Play goes on: the ring is back at its start, the program still registered.
    EXPECT_EQ(Run(fake::Idle()), RunnerContinue);
    EXPECT_EQ(PictureOn(8, 6), 2);
    EXPECT_FALSE(Shows("## --たどりつけなかったよ!!"));
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], ListItemBase + 1);
}

TEST_F(Class4StageTest, TheThirdFailureUsesUpTheStockAndForcesTheGiveUp)
{
    StartStage();
    Register(CmdPutFront);  // no armour to put
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        Compile();
        RunUntilShown("## --へんしんまえのヨロイをはずしたの??");
        EXPECT_TRUE(Shows("きゃあ～～～!!"));
        EXPECT_TRUE(Shows("しようポイント    :" + std::to_string(8 * failure)));
        int frames = 0;
        EXPECT_EQ(RunToResult(frames), RunnerFailed);
    }
    EXPECT_EQ(Run(fake::Idle()), RunnerForcedGiveUp);
    EXPECT_TRUE(Shows("ポイントつかいきり!!"));
    EXPECT_EQ(PackedField(record.packedFails, 4), 0);
    EXPECT_EQ(Program().ProgramRunning, 0);
    EXPECT_EQ(TurnState().TurnIndex, 0);
}

}  // namespace
