#include "worlds/stage_runner_frame.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frame/platform.h"
#include "frame/signals.h"
#include "tests/test_support.h"

namespace {

// A tiny class plugged into the skeleton: it logs every hook and plays a scripted judge.
struct ScriptedClass {
    std::vector<std::string> log;
    int announce = 0;          // PendingClear set by the next judge
    int maskBits = 0;          // bits the next judge sets in the mask directly
    bool failNext = false;     // FailurePending from the next judge
    bool forceNext = false;    // forced give-up (with the result flag) from the next judge
    int startResult = RunnerContinue;
    bool allowPick = true;
    int reloadSeenByTemplate = -1;
    std::vector<std::pair<int, int>> releases;
    std::vector<std::pair<int, int>> heldDrawnAt;
    std::vector<int> picked;
};
ScriptedClass T;

void Log(const char* name) { T.log.push_back(name); }

void FirstUse(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("firstUse"); }
void FirstCall(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("firstCall"); }
void Template(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    Log("template");
    T.reloadSeenByTemplate = record.reloadFlag[frame.k - 1];
    frame.StageBoard[0] = 7;
    frame.StageBoard[80] = 9;
}
int StartExtras(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    Log("startExtras");
    return T.startResult;
}
void AfterDispatch(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("afterDispatch"); }
void BeforePointer(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("beforePointer"); }
void PendingTaken(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("pendingTaken"); }
void DrawCell(RunnerFrame&, ProgressRecord&, ScreenResources&, int row, int col)
{
    if (row == 0 && col == 0) Log("cells");
}
void AtPointer(RunnerFrame&, ProgressRecord&, ScreenResources&, int, int) { Log("atPointer"); }
bool MayPickUp(RunnerFrame& frame, ProgressRecord&, int row, int col)
{
    T.picked.push_back(frame.StageBoard[9 * row + col]);
    return T.allowPick;
}
void DrawHeld(RunnerFrame&, ProgressRecord&, ScreenResources&, int row, int col)
{
    T.heldDrawnAt.push_back({row, col});
}
void Release(RunnerFrame& frame, ProgressRecord&, ScreenResources&, int row, int col)
{
    T.releases.push_back({row, col});
    frame.StageBoard[9 * row + col] = static_cast<std::uint8_t>(frame.HeldPiece.value);
    frame.StageBoard[9 * frame.HeldPiece.row + frame.HeldPiece.col] = 0;
}
void OverBoard(RunnerFrame&, ProgressRecord&, ScreenResources&) { Log("overBoard"); }
void Judge(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    Log("judge");
    if (T.announce) frame.PendingClear = static_cast<std::uint16_t>(T.announce);
    frame.clearMask = static_cast<std::uint16_t>(frame.clearMask | T.maskBits);
    if (T.failNext) frame.FailurePending = 1;
    if (T.forceNext) {
        frame.forcedGiveUp = 1;
        SetResultWait(frame.k - 1, 1);
    }
    T.announce = 0;
    T.maskBits = 0;
    T.failNext = false;
    T.forceNext = false;
}
bool Help(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    Log("help");
    return true;
}
void ClearExtras(RunnerFrame&, ProgressRecord&, int) { Log("clearExtras"); }
void ExitExtras(RunnerFrame&, ProgressRecord&, int) { Log("exitExtras"); }

RunnerClass Scripted(int k)
{
    return RunnerClass{.k = k,
                       .firstUse = FirstUse,
                       .firstCall = FirstCall,
                       .stageTemplate = Template,
                       .stageStartExtras = StartExtras,
                       .afterStageDispatch = AfterDispatch,
                       .beforePointer = BeforePointer,
                       .pendingClearTaken = PendingTaken,
                       .drawCell = DrawCell,
                       .atPointer = AtPointer,
                       .mayPickUp = MayPickUp,
                       .drawHeldPiece = DrawHeld,
                       .moveOnRelease = Release,
                       .overBoard = OverBoard,
                       .judge = Judge,
                       .rightColumnHelp = Help,
                       .clearExtras = ClearExtras,
                       .exitExtras = ExitExtras};
}

constexpr int AnyKey = 0x39;  // space

class StageRunnerFrameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        T = ScriptedClass{};
        // A class already played: one clear at level 1 keeps the introduction away.
        record.resultBytes[0] = 0x01;
        record.resultBytes[4] = 0x01;
        record.resultBytes[8] = 0x01;
        record.resultBytes[12] = 0x01;
        record.currentClass = 1;
    }

    void Use(int k)
    {
        cls = Scripted(k);
        record.currentClass = static_cast<std::uint16_t>(k);
    }

    // One frame: the input of the frame, the keys read as the main loop reads them, the call.
    int Run(const fake::InputStep& input, std::uint16_t step, std::uint16_t mode = ModeNone)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return StageRunnerFrame(frame, cls, record, resources, step, mode);
    }
    // A frame on which the runner is expected to wait for a key: the press follows it.
    int RunWithPress(const fake::InputStep& input, std::uint16_t step, std::uint16_t mode = ModeNone)
    {
        fake::Append(input);
        fake::Append(fake::Keys({AnyKey}));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return StageRunnerFrame(frame, cls, record, resources, step, mode);
    }
    // First call and stage start on a fresh runner, then one quiet frame.
    void StartPlaying(int k, std::uint16_t step = 2)
    {
        Use(k);
        ASSERT_EQ(Run(fake::Idle(), StepNew), RunnerContinue);
        ASSERT_EQ(Run(fake::Idle(), step), RunnerContinue);
        T.log.clear();
    }

    const fake::Frame& Last() const { return fake::Frames().back(); }
    int Waits(const fake::Frame& f, int ms = FrameWaitMs) const
    {
        return static_cast<int>(std::count_if(f.calls.begin(), f.calls.end(), [&](const fake::Call& c) {
            return c.kind == fake::CallKind::WaitTimer && c.ms == ms;
        }));
    }
    int Boxes(const fake::Frame& f) const { return fake::CountCalls(f, fake::CallKind::Box); }
    int KeyWaits(const fake::Frame& f) const { return fake::CountCalls(f, fake::CallKind::WaitKey); }

    ProgressRecord record{};
    ScreenResources resources{};
    RunnerFrame frame{};
    RunnerClass cls = Scripted(1);
};

TEST_F(StageRunnerFrameTest, FirstCallThenStageStartDrawsNothingAndDoesNotWait)
{
    Use(2);
    record.clearMask[1] = 0x05;
    record.reloadFlag[1] = ReloadNewStage;
    record.boardBytes[40] = 3;
    record.resultBytes[5] = 0x21;

    EXPECT_EQ(Run(fake::Idle(), 3), RunnerContinue);

    EXPECT_EQ(T.log, (std::vector<std::string>{"firstUse", "firstCall", "template", "startExtras"}));
    EXPECT_EQ(Boxes(Last()), 0);
    EXPECT_EQ(Waits(Last()), 0);
    // The reload took the record's mask into both mask and snapshot, so no clear is seen.
    EXPECT_EQ(frame.clearMask, 0x05);
    EXPECT_EQ(frame.MaskSnapshot, 0x05);
    EXPECT_EQ(record.reloadFlag[1], ReloadNone);
    EXPECT_EQ(T.reloadSeenByTemplate, ReloadNone);
    // The template replaced the old board, in the runner and in the record.
    EXPECT_EQ(record.boardBytes[40], 0);
    EXPECT_EQ(record.boardBytes[0], 7);
    EXPECT_EQ(record.boardBytes[80], 9);
    EXPECT_EQ(frame.ClearTable[1][1], 0x21);
}

TEST_F(StageRunnerFrameTest, StageStartWithStepNewStartsFromAnEmptyMaskAndKeepsTheSnapshot)
{
    StartPlaying(3);
    record.clearMask[2] = 0x0F;  // the record is not read again without a reload
    frame.clearMask = 0x03;
    Run(fake::Idle(), 2);
    ASSERT_EQ(frame.MaskSnapshot, 0x03);

    EXPECT_EQ(Run(fake::Idle(), StepNew), RunnerContinue);
    EXPECT_EQ(frame.clearMask, 0);
    EXPECT_EQ(frame.MaskSnapshot, 0x03);
}

TEST_F(StageRunnerFrameTest, ClassFourChoosesItsTemplateBeforeTheReloadFlagIsReset)
{
    Use(4);
    record.reloadFlag[3] = ReloadNewStage;
    Run(fake::Idle(), 2);
    EXPECT_EQ(T.reloadSeenByTemplate, ReloadNewStage);
    EXPECT_EQ(record.reloadFlag[3], ReloadNone);
}

TEST_F(StageRunnerFrameTest, AFailedSaveAtTheStageStartIsHandedUpWithTheBoardAlreadyWritten)
{
    Use(1);
    T.startResult = RunnerSaveFailed;
    record.reloadFlag[0] = ReloadNewStage;
    EXPECT_EQ(Run(fake::Idle(), 2), RunnerSaveFailed);
    EXPECT_EQ(record.reloadFlag[0], ReloadNone);
    EXPECT_EQ(record.boardBytes[0], 7);
}

TEST_F(StageRunnerFrameTest, AQuietFrameRunsTheStepsInOrderAndEndsWithTheWait)
{
    StartPlaying(3);
    EXPECT_EQ(Run(fake::OnCell(2, 3, false), 2), RunnerContinue);
    EXPECT_EQ(T.log, (std::vector<std::string>{"afterDispatch", "beforePointer", "cells", "atPointer",
                                               "overBoard", "judge", "help"}));
    EXPECT_EQ(Waits(Last()), 1);
    EXPECT_EQ(KeyWaits(Last()), 0);
    // The frame boxes (4 × 2) and the white hover mark (2).
    EXPECT_EQ(Boxes(Last()), 10);
    EXPECT_EQ(frame.cellRow, 2);
    EXPECT_EQ(frame.cellCol, 3);
}

TEST_F(StageRunnerFrameTest, ExitKeysWaitAndHandUpTheKeysResultWithTheStateWrittenBack)
{
    struct Case {
        int key;
        std::uint16_t mask;
        int expected;
    };
    const Case cases[] = {
        {KEY_INPUT_Q, 0, RunnerQuit},      {KEY_INPUT_Q, 0x06, 0x06},         {KEY_INPUT_G, 0x06, RunnerGiveUp},
        {KEY_INPUT_F1, 0, RunnerClassKey}, {KEY_INPUT_F2, 0, RunnerClassKey}, {KEY_INPUT_F3, 0, RunnerClassKey},
        {KEY_INPUT_F4, 0, RunnerClassKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frame = RunnerFrame{};
        StartPlaying(2);
        frame.clearMask = c.mask;
        frame.MaskSnapshot = c.mask;
        frame.StageBoard[10] = 0x33;
        frame.ClearTable[1][0] = 0x1C5;

        EXPECT_EQ(Run(fake::Keys({c.key}), 2), c.expected);
        EXPECT_EQ(Waits(Last()), 1);
        EXPECT_EQ(Boxes(Last()), 0);
        EXPECT_EQ(T.log, (std::vector<std::string>{"afterDispatch", "exitExtras"}));
        EXPECT_EQ(record.clearMask[1], c.mask);
        EXPECT_EQ(record.boardBytes[10], 0x33);
        EXPECT_EQ(record.resultBytes[4], 0xC5);  // the low byte only
    }
}

TEST_F(StageRunnerFrameTest, TheResultAcknowledgementWaitsForAKeyAndAnswersByStepAndMode)
{
    struct Case {
        int k;
        std::uint16_t step;
        std::uint16_t mode;
        int expected;
        bool goesOn;
    };
    const Case cases[] = {
        {3, 2, ModeFailed, RunnerGiveUp, false},
        {3, StepComplete, ModeNone, 0x03, false},
        {3, StepBossWon, ModeNone, 0x03, false},
        {2, StepBossWon, ModeNone, 0x03 + BossWonBit, false},
        {1, StepBossWon, ModeNone, 0x03, false},
        {1, 3, ModeNone, 0x03, false},
        {3, 3, ModeNone, RunnerContinue, true},
        {2, 4, ModeClassUp, RunnerContinue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.k << " step " << c.step);
        frame = RunnerFrame{};
        StartPlaying(c.k, c.step);
        frame.clearMask = 0x03;
        frame.MaskSnapshot = 0x03;
        SetResultWait(c.k - 1, 1);
        record.reloadFlag[c.k - 1] = ReloadNone;

        EXPECT_EQ(RunWithPress(fake::Idle(), c.step, c.mode), c.expected);
        EXPECT_EQ(KeyWaits(Last()), 1);
        EXPECT_EQ(GetResultWait(c.k - 1), 0);
        // A frame that goes on is an ordinary one; an answer ends the frame without a wait.
        EXPECT_EQ(Waits(Last()), c.goesOn ? 1 : 0);
        EXPECT_EQ(Boxes(Last()) > 0, c.goesOn);
        // Class 1 asks itself for a new stage after a clear below step 5.
        const bool newStage = c.k == 1 && c.step != StepComplete && c.step != StepBossWon;
        EXPECT_EQ(record.reloadFlag[c.k - 1], newStage ? ReloadNewStage : ReloadNone);
    }
}

TEST_F(StageRunnerFrameTest, AClearCelebratesForAHundredFramesAndHandsUpTheMaskOnTheLast)
{
    StartPlaying(3);
    record.level = 1;
    record.packedClears = 0x0010;  // class 2's field, untouched
    frame.clearMask = 0x01;
    frame.MaskSnapshot = 0x01;
    T.announce = 0x12;  // class 3 announces its start tile 2: bit 2
    Run(fake::Idle(), 2);
    ASSERT_EQ(frame.PendingClear, 0x12);
    T.log.clear();

    // The bit is set on the next frame, recorded, and the celebration starts.
    EXPECT_EQ(Run(fake::OnCell(4, 4, false), 2), RunnerContinue);
    EXPECT_EQ(frame.clearMask, 0x05);
    EXPECT_EQ(frame.PendingClear, 0);
    EXPECT_EQ(frame.ClearCelebration, CelebrationFrames - 1);
    EXPECT_EQ(GetResultWait(2), 1);
    EXPECT_EQ(frame.ClearTable[2][1], 0x05);
    EXPECT_EQ(frame.ClearsAtLevel, 2);
    EXPECT_EQ(record.packedClears, 0x0200 | 0x0010);
    // The help gives way to the clear.
    EXPECT_EQ(std::count(T.log.begin(), T.log.end(), "help"), 0);
    EXPECT_EQ(std::count(T.log.begin(), T.log.end(), "clearExtras"), 1);

    // Exit keys are not taken during the celebration, and no pointer is read (no hover mark).
    const fake::InputStep keyAndPointer{{KEY_INPUT_G}, 0, CellCentreX(4), CellCentreY(4)};
    for (int i = 1; i < CelebrationFrames - 1; ++i) {
        ASSERT_EQ(Run(keyAndPointer, 2), RunnerContinue) << i;
        ASSERT_EQ(Waits(Last()), 1);
        ASSERT_EQ(Boxes(Last()), 8);
    }
    ASSERT_EQ(frame.ClearCelebration, 1);
    // The last frame hands up the mask at once, with the state written back.
    EXPECT_EQ(Run(fake::Idle(), 2), 0x05);
    EXPECT_EQ(Waits(Last()), 0);
    EXPECT_EQ(frame.ClearCelebration, 0);
    EXPECT_EQ(record.clearMask[2], 0x05);
    EXPECT_EQ(record.resultBytes[4 * 2 + 1], 0x05);
    // The next call waits for a key and goes on playing.
    EXPECT_EQ(RunWithPress(fake::Idle(), 3), RunnerContinue);
    EXPECT_EQ(KeyWaits(Last()), 1);
    EXPECT_EQ(Last().calls.front().kind, fake::CallKind::WaitKey);  // before anything is drawn
    EXPECT_EQ(GetResultWait(2), 0);
    EXPECT_EQ(frame.MaskSnapshot, 0x05);
}

TEST_F(StageRunnerFrameTest, AnExitKeyHeldThroughACelebrationHandsUpTheMaskUntilItIsLetGo)
{
    StartPlaying(4);
    T.announce = 1;
    Run(fake::Idle(), 2);
    Run(fake::Idle(), 2);  // the clear is recorded
    for (int i = 1; i < CelebrationFrames - 1; ++i) Run(fake::Keys({KEY_INPUT_Q}), 2);
    ASSERT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 2), 0x01);

    // The acknowledgement frame: the exit keys come first and the flag is still set.
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 2), 0x01);
    EXPECT_EQ(Waits(Last()), 1);
    EXPECT_EQ(KeyWaits(Last()), 0);
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_F2}), 2), 0x01);
    EXPECT_EQ(GetResultWait(3), 1);
    // Let go: now the key is waited for.
    EXPECT_EQ(RunWithPress(fake::Idle(), 2), RunnerContinue);
    EXPECT_EQ(KeyWaits(Last()), 1);
    EXPECT_EQ(GetResultWait(3), 0);
}

TEST_F(StageRunnerFrameTest, AnExitKeyEndsTheIntroductionAtOnceWithTheKeysResult)
{
    struct Case {
        int key;
        int expected;
    };
    const Case cases[] = {{KEY_INPUT_Q, RunnerQuit}, {KEY_INPUT_G, RunnerGiveUp}, {KEY_INPUT_F3, RunnerClassKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frame = RunnerFrame{};
        record = ProgressRecord{};
        Use(1);
        ASSERT_EQ(Run(fake::Idle(), 1), RunnerContinue);
        ASSERT_EQ(frame.TimedMessage.reason, IntroReason);
        ASSERT_NE(frame.TimedMessage.frames, 0);

        frame.StageBoard[3] = 4;
        EXPECT_EQ(Run(fake::Keys({c.key}), 1), c.expected);
        EXPECT_EQ(Waits(Last()), 0);
        EXPECT_EQ(frame.TimedMessage.frames, 0);
        EXPECT_EQ(record.boardBytes[3], 4);
        EXPECT_EQ(T.log.back(), "exitExtras");
    }
}

TEST_F(StageRunnerFrameTest, TheClearRecordReplacesTheKeyListAndEndsWithTheClosingLines)
{
    StartPlaying(2);
    record.level = 2;
    Run(fake::Idle(), 2);
    EXPECT_NE(fake::FindText(Last(), " Q :ゲームをぬける"), nullptr);
    EXPECT_NE(fake::FindText(Last(), "(レベル:3)(ステップ:2)"), nullptr);

    // Class 2 reaches two stars at once: the line counts every bit of the mask.
    T.maskBits = 0x41;
    Run(fake::Idle(), 2);
    const fake::Call* line = fake::FindText(Last(), "ホシ[2つめ]クリア!!");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 390);
    EXPECT_EQ(line->y, 110);
    EXPECT_EQ(fake::FindText(Last(), " Q :ゲームをぬける"), nullptr);
    EXPECT_NE(fake::FindText(Last(), "(レベル:3)(ステップ:2)"), nullptr);

    for (int i = 1; i < CelebrationFrames - 1; ++i) Run(fake::Idle(), 2);
    EXPECT_EQ(fake::FindText(Last(), "[どこかをおす]:つぎへ"), nullptr);
    EXPECT_EQ(Run(fake::Idle(), 2), 0x41);
    EXPECT_NE(fake::FindText(Last(), "[どこかをおす]:つぎへ"), nullptr);
    EXPECT_NE(fake::FindText(Last(), "ホシ[2つめ]クリア!!"), nullptr);
}

TEST_F(StageRunnerFrameTest, AClearBitAlreadySetStartsNoCelebration)
{
    StartPlaying(1);
    frame.clearMask = 0x02;
    Run(fake::Idle(), 2);
    T.announce = 2;
    Run(fake::Idle(), 2);
    EXPECT_EQ(Run(fake::Idle(), 2), RunnerContinue);
    EXPECT_EQ(std::count(T.log.begin(), T.log.end(), "pendingTaken"), 1);
    EXPECT_EQ(frame.ClearCelebration, 0);
    EXPECT_EQ(GetResultWait(0), 0);
}

TEST_F(StageRunnerFrameTest, AnnouncedClearsOutsideTheEightSavedBitsAreDropped)
{
    struct Case {
        int k;
        int announce;
    };
    const Case cases[] = {{1, 9}, {4, 200}, {3, 0x18}, {3, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.k << " announce " << c.announce);
        frame = RunnerFrame{};
        StartPlaying(c.k);
        T.announce = c.announce;
        Run(fake::Idle(), 2);
        Run(fake::Idle(), 2);
        EXPECT_EQ(frame.clearMask, 0);
        EXPECT_EQ(frame.PendingClear, 0);
        EXPECT_EQ(frame.ClearCelebration, 0);
    }
}

TEST_F(StageRunnerFrameTest, ALevelOutsideTheTableIsNeverUsedAsAnIndex)
{
    StartPlaying(2);
    record.level = 7;
    const RunnerFrame before = frame;
    const ProgressRecord recordBefore = record;
    T.maskBits = 0x01;
    Run(fake::Idle(), 2);
    EXPECT_EQ(frame.ClearCelebration, CelebrationFrames - 1);
    EXPECT_EQ(std::memcmp(frame.ClearTable, before.ClearTable, sizeof frame.ClearTable), 0);
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q}), 2), RunnerContinue);  // keys wait for the celebration
    frame.ClearCelebration = 1;
    EXPECT_EQ(Run(fake::Idle(), 2), 0x01);
    EXPECT_EQ(std::memcmp(record.resultBytes, recordBefore.resultBytes, sizeof record.resultBytes), 0);
}

TEST_F(StageRunnerFrameTest, FailuresOfClassesThreeAndFour)
{
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        frame = RunnerFrame{};
        record.packedFails = 0;
        StartPlaying(k);
        // A failure is reported on the next frame, after the wait, before any key.
        T.failNext = true;
        EXPECT_EQ(Run(fake::Idle(), 2), RunnerContinue);
        EXPECT_EQ(Run(fake::Keys({KEY_INPUT_G}), 2), RunnerFailed);
        EXPECT_EQ(Waits(Last()), 1);
        EXPECT_EQ(frame.FailurePending, 0);

        // A used-up stock leaves on the same frame; with a failure pending too, the failure wins.
        record.packedFails = 0xFFFF;
        T.forceNext = true;
        EXPECT_EQ(Run(fake::Idle(), 2), RunnerForcedGiveUp);
        EXPECT_EQ(PackedField(record.packedFails, k), 0);
        EXPECT_EQ(record.packedFails | (0xF << (4 * (k - 1))), 0xFFFF);
        SetResultWait(k - 1, 0);
        T.forceNext = true;
        T.failNext = true;
        EXPECT_EQ(Run(fake::Idle(), 2), RunnerFailed);
        SetResultWait(k - 1, 0);
    }
}

TEST_F(StageRunnerFrameTest, ClassTwoIsForcedToGiveUpAndAddsTheBossBitAtTheBossStep)
{
    StartPlaying(2, StepBoss);
    T.forceNext = true;
    EXPECT_EQ(Run(fake::Idle(), StepBoss), RunnerForcedGiveUp);
    EXPECT_EQ(RunWithPress(fake::Idle(), StepBoss, ModeFailed), RunnerGiveUp);

    T.maskBits = 0x80;
    Run(fake::Idle(), StepBoss);
    frame.ClearCelebration = 1;
    EXPECT_EQ(Run(fake::Idle(), StepBoss), 0x80 + BossWonBit);
}

// Class 2's own hooks: its lower-left block after the key list and step texts, its lecture
// between the header and the frame boxes, and a right-column message that holds a clear back.
bool rightColumnHeld = false;

TEST_F(StageRunnerFrameTest, ClassTwoHooksSitInTheirPlacesOfTheFrame)
{
    StartPlaying(2);
    cls.rightColumnTaken = [](RunnerFrame&, ProgressRecord&) { return rightColumnHeld; };
    cls.lowerLeft = [](RunnerFrame&, ProgressRecord&, ScreenResources&) {
        DrawFormatString(30, 670, GetColor(255, 255, 255), "%s", "lowerLeft");
    };
    cls.afterHud = [](RunnerFrame&, ProgressRecord&, ScreenResources&) {
        DrawFormatString(30, 110, GetColor(255, 255, 255), "%s", "afterHud");
    };
    record.clearCount[1] = 1;
    Run(fake::Idle(), 2);

    const std::vector<fake::Call>& calls = Last().calls;
    auto textAt = [&](const char* needle) {
        const auto it = std::find_if(calls.begin(), calls.end(), [&](const fake::Call& c) {
            return c.kind == fake::CallKind::Text && c.text.find(needle) != std::string::npos;
        });
        return it - calls.begin();
    };
    const auto firstBox = std::find_if(calls.begin(), calls.end(),
                                       [](const fake::Call& c) { return c.kind == fake::CallKind::Box; }) -
                          calls.begin();
    const auto keys = textAt(" F4:クラス4へいどう");
    const auto stepTexts = textAt("たずねるホシはまだあるよ.");
    const auto lowerLeft = textAt("lowerLeft");
    const auto header = textAt("(ステップ:2)");
    const auto afterHud = textAt("afterHud");
    ASSERT_LT(afterHud, static_cast<std::ptrdiff_t>(calls.size()));
    EXPECT_LT(keys, stepTexts);
    EXPECT_LT(stepTexts, lowerLeft);
    EXPECT_LT(lowerLeft, header);
    EXPECT_LT(header, afterHud);
    EXPECT_LT(afterHud, firstBox);

    // A star reached while the message holds the column is not celebrated, then or later:
    // the snapshot of the next quiet frame already holds its bit.
    rightColumnHeld = true;
    T.maskBits = 0x02;
    Run(fake::Idle(), 2);
    EXPECT_EQ(fake::FindText(Last(), "クリア!!"), nullptr);
    rightColumnHeld = false;
    EXPECT_EQ(Run(fake::Idle(), 2), RunnerContinue);
    EXPECT_EQ(fake::FindText(Last(), "クリア!!"), nullptr);
    EXPECT_EQ(frame.MaskSnapshot, 0x02);
    EXPECT_EQ(frame.ClearCelebration, 0);
}

TEST_F(StageRunnerFrameTest, TheIntroductionIsArmedByClassRules)
{
    struct Case {
        const char* what;
        int k;
        std::uint16_t step;
        bool ownClear;       // a clear of the class at some level
        int introDone;       // classes 1 and 2
        int class1Clears;    // clearCount of class 1
        bool armedFirst;     // armed by the first call
        bool armedAgain;     // armed again on a later frame once it is idle
    };
    const Case cases[] = {
        {"class 1, fresh", 1, 1, false, 0, 0, true, true},
        {"class 1, moved", 1, 1, false, 1, 0, false, false},
        {"class 2, step 2", 2, 2, false, 0, 0, false, false},
        {"class 2, cleared", 2, 1, true, 0, 0, false, false},
        {"class 3, fresh", 3, 1, false, 0, 0, true, true},
        {"class 3, class 1 cleared", 3, 1, false, 0, 1, true, false},
        {"class 4, step 2", 4, 2, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame = RunnerFrame{};
        record = ProgressRecord{};
        Use(c.k);
        if (c.ownClear) record.resultBytes[4 * (c.k - 1) + 2] = 0x01;
        record.clearCount[0] = static_cast<std::uint16_t>(c.class1Clears);
        frame.IntroDone = c.introDone;

        Run(fake::Idle(), c.step);
        const bool armed = frame.TimedMessage.frames != 0;
        EXPECT_EQ(armed, c.armedFirst);
        if (armed) {
            EXPECT_EQ(frame.TimedMessage.row, IntroRow);
            EXPECT_EQ(frame.TimedMessage.col, IntroCol);
            EXPECT_EQ(frame.TimedMessage.reason, IntroReason);
        }
        frame.TimedMessage.frames = 0;
        Run(fake::Idle(), c.step);
        EXPECT_EQ(frame.TimedMessage.frames != 0, c.armedAgain);
    }
}

TEST_F(StageRunnerFrameTest, ClassesTwoToFourTakeTheirClearCountAtTheFirstCallAndEveryStageStart)
{
    Use(4);
    record.packedClears = 0x3521;
    Run(fake::Idle(), 2);
    EXPECT_EQ(frame.ClearsAtLevel, 3);
    record.packedClears = 0x0521;
    Run(fake::Idle(), 2);
    EXPECT_EQ(frame.ClearsAtLevel, 3);  // not between stage starts
    Run(fake::Idle(), StepNew);
    EXPECT_EQ(frame.ClearsAtLevel, 0);
}

// Class 3 keeps its tile bonus over a restart only when the player saves with F3, its own key.
int Class3BonusFieldAfterLeavingWith(std::vector<int> keys)
{
    ProgressRecord record{};
    ScreenResources resources{};
    record.currentClass = 3;
    record.resultBytes[8] = 0x01;
    record.packedState = 0x0103;  // the bonus in class 3's field, class 1's field beside it
    fake::Append(fake::Idle());
    fake::BeginFrame();
    RefreshKeyHoldFrames();
    Class3StageRunner(record, resources, 2, ModeNone);
    record.packedState = 0x0003;
    fake::Append(fake::Keys(std::move(keys)));
    fake::BeginFrame();
    RefreshKeyHoldFrames();
    EXPECT_EQ(Class3StageRunner(record, resources, 2, ModeNone), RunnerClassKey);
    EXPECT_EQ(record.packedState & 0xF, 3);
    return PackedField(record.packedState, 3);
}

TEST_F(StageRunnerFrameTest, ClassThreeStoresItsBonusOnF3)
{
    EXPECT_EQ(Class3BonusFieldAfterLeavingWith({KEY_INPUT_F3, KEY_INPUT_F4}), 1);
}

TEST_F(StageRunnerFrameTest, ClassThreeLeavesItsBonusFieldOnAnotherClassKey)
{
    EXPECT_EQ(Class3BonusFieldAfterLeavingWith({KEY_INPUT_F2, KEY_INPUT_F3}), 0);
}

// Class 4's introduction comes back only while no command is registered (its count cell).
// Seen from outside: while it runs, class 4 reads no pointer, so no hover mark is drawn.
int Class4HoverMarksAtStepOne(int commandCount)
{
    ProgressRecord record{};
    ScreenResources resources{};
    record.currentClass = 4;
    record.boardBytes[9 * 1 + 4] = static_cast<std::uint8_t>(commandCount);
    fake::Append(fake::OnCell(6, 6, false), 2);
    // At step 2 the first call arms nothing; at step 1 the next frame's arming decides.
    fake::BeginFrame();
    Class4StageRunner(record, resources, 2, ModeNone);
    fake::BeginFrame();
    Class4StageRunner(record, resources, 1, ModeNone);
    return fake::CountCalls(fake::Frames().back(), fake::CallKind::Box) - 8;
}

TEST_F(StageRunnerFrameTest, ClassFourRearmsItsIntroductionWhileNoCommandIsRegistered)
{
    EXPECT_EQ(Class4HoverMarksAtStepOne(0x28), 0);
}

TEST_F(StageRunnerFrameTest, ClassFourKeepsItsIntroductionAwayOnceACommandIsRegistered)
{
    EXPECT_EQ(Class4HoverMarksAtStepOne(0x29), 2);
}

TEST_F(StageRunnerFrameTest, TheIntroductionReadsThePointerOnlyInClassesOneAndTwo)
{
    for (int k : {1, 2, 3, 4}) {
        SCOPED_TRACE(k);
        frame = RunnerFrame{};
        StartPlaying(k);
        frame.TimedMessage = {IntroFrames, IntroRow, IntroCol, IntroReason};
        Run(fake::OnCell(5, 5, false), 2);
        EXPECT_EQ(frame.cellRow, k <= 2 ? 5 : NoCellUnder);
        EXPECT_EQ(frame.TimedMessage.frames, IntroFrames - 1);
        // A failure display hides the pointer in every class.
        frame.TimedMessage = {100, 3, 3, 1};
        Run(fake::OnCell(5, 5, false), 2);
        EXPECT_EQ(frame.cellRow, NoCellUnder);
    }
}

TEST_F(StageRunnerFrameTest, PressDragAndReleaseMoveAPieceInClassesOneAndTwo)
{
    StartPlaying(2);
    frame.StageBoard[9 * 1 + 1] = 5;

    // Pressing an empty cell picks up nothing.
    Run(fake::OnCell(0, 1, true), 2);
    EXPECT_EQ(frame.HeldPiece.value, 0);
    Run(fake::Idle(), 2);
    // Press on the piece, drag over two cells, release on the second.
    Run(fake::OnCell(1, 1, true), 2);
    EXPECT_EQ(frame.HeldPiece.value, 5);
    EXPECT_EQ(frame.HeldPiece.row, 1);
    EXPECT_EQ(frame.HeldPiece.col, 1);
    EXPECT_EQ(frame.StageBoard[9 * 1 + 1], 5);  // the cell keeps its value while held
    Run(fake::OnCell(1, 2, true), 2);
    Run(fake::OnCell(2, 2, true), 2);
    EXPECT_EQ(T.heldDrawnAt, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(frame.HeldPiece.value, 5);  // held over other pieces' cells too
    Run(fake::OnCell(2, 2, false), 2);
    EXPECT_EQ(T.releases, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(frame.StageBoard[9 * 2 + 2], 5);
    EXPECT_EQ(frame.HeldPiece.value, 0);

    // A release over no cell changes nothing and ends the drag.
    Run(fake::OnCell(2, 2, true), 2);
    ASSERT_EQ(frame.HeldPiece.value, 5);
    const RunnerFrame before = frame;
    Run(fake::Mouse(CellLeft(2) + 1, CellTop(2) + 1, 0), 2);  // between cells: no cell answers
    EXPECT_EQ(T.releases.size(), 1u);
    EXPECT_EQ(std::memcmp(frame.StageBoard, before.StageBoard, BoardCells), 0);
    EXPECT_EQ(frame.HeldPiece.value, 0);
}

TEST_F(StageRunnerFrameTest, WhatMayBePickedUp)
{
    struct Case {
        int k;
        int value;
        bool allow;
        bool held;
    };
    const Case cases[] = {{1, 53, true, false}, {2, 53, true, true}, {1, 12, true, true},
                          {1, 12, false, false}, {3, 12, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.k << " value " << c.value);
        frame = RunnerFrame{};
        StartPlaying(c.k);
        T.allowPick = c.allow;
        frame.StageBoard[9 * 3 + 3] = static_cast<std::uint8_t>(c.value);
        Run(fake::OnCell(3, 3, true), 2);
        EXPECT_EQ(frame.HeldPiece.value != 0, c.held);
    }
}

TEST_F(StageRunnerFrameTest, TheCellUnderThePointer)
{
    struct Case {
        int x, y;
        bool over;
        int row, col;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},     {41, 121, true, 0, 0},    {22, 102, true, 0, 0},   {21, 121, false, 0, 0},
        {60, 140, true, 0, 0},   {61, 121, false, 0, 0},   {62, 142, true, 1, 1},   {361, 441, true, 8, 8},
        {380, 460, true, 8, 8},  {381, 441, false, 0, 0},  {41, 101, false, 0, 0},  {201, 281, true, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int row = -7, col = -7;
        EXPECT_EQ(CellUnderPointer(c.x, c.y, row, col), c.over);
        if (c.over) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(col, c.col);
        } else {
            EXPECT_EQ(row, -7);
        }
    }
}

TEST_F(StageRunnerFrameTest, TheRealRunnersKeepTheirOwnStateAndLeaveOnTheirKeys)
{
    // Every class runner starts, plays and leaves on Q with nothing cleared.
    const StageRunner runners[] = {Class1StageRunner, Class2StageRunner, Class3StageRunner, Class4StageRunner};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        record.currentClass = static_cast<std::uint16_t>(k);
        record.reloadFlag[k - 1] = ReloadNewStage;
        fake::Append(fake::Idle());
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        EXPECT_EQ(runners[k - 1](record, resources, 2, ModeNone), RunnerContinue);
        fake::Append(fake::Keys({KEY_INPUT_Q}));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        EXPECT_EQ(runners[k - 1](record, resources, 2, ModeNone), RunnerQuit);
        EXPECT_EQ(Waits(Last()), 1);
    }
}

}  // namespace
