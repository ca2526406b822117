// しょうめんとっぱぁ: the player writes a program for the block robot on the ring, two
// commands a turn, and starts it; the robot then has to break through the opponents to
// the goal. The runner lays the board, takes the programming in the cell loop and lets
// the turn simulation act on each cell before it is drawn.
#include <cstring>

#include "worlds/class4/class4_board.h"
#include "worlds/class4/class4_help.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_program.h"
#include "worlds/class4/class4_runner.h"
#include "worlds/runner_texts.h"
#include "worlds/stage_runner_frame.h"

namespace {

constexpr int OwnClass = 4;
constexpr int OwnIndex = OwnClass - 1;
constexpr int LastCell = CellIndex(8, 8);

struct Class4State {
    RunnerFrame frame;
    // The board as the last frame left it: a stage start on a new step keeps the program
    // from it, and the frame has cleared StageBoard by then.
    std::uint8_t previousBoard[BoardCells];
    // The pass has ended early this frame (a compile, a failure or the goal): the cells
    // before (8,8) are left out.
    bool passJumped;
    bool cellLeftOut;  // the cell just visited was left out
};

Class4State& State()
{
    static Class4State state{};
    return state;
}

void KeepBoard(const RunnerFrame& frame) { std::memcpy(State().previousBoard, frame.StageBoard, BoardCells); }

// The count cell holds 0x28 or less while nothing is registered; only then does the
// introduction come back.
bool NoCommandRegistered(RunnerFrame& frame, ProgressRecord&)
{
    return frame.StageBoard[CountCellIndex] <= CountBase;
}

void FirstCall(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    ClearUnderBoard();
    Ring().RingTransform = RestoreRingTransform(frame.StageBoard[TransformCellIndex]);
    KeepBoard(frame);
}

void LayBoard(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    LayStageBoard(frame.StageBoard, State().previousBoard, record, frame.step);
}

int NewStageStarts(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    ClearUnderBoard();
    KeepBoard(frame);
    return RunnerContinue;
}

void BeforeBoardPass(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    ChooseTemplate(record);
    if (frame.TimedMessage.frames == 0 && frame.ClearCelebration == 0)
        RebuildRing(frame.StageBoard, frame.step, record.level);
    TurnClock();
    NewInterfacePass();
    Class4State& s = State();
    s.passJumped = false;
    s.cellLeftOut = false;
}

void DrawCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class4State& s = State();
    const bool last = CellIndex(row, col) == LastCell;
    s.cellLeftOut = false;
    if (Interface().passEnded)
        s.passJumped = true;
    if (!s.passJumped && Program().ProgramRunning == 1) {
        SimulateCell(frame, record, resources, row, col);
        if (frame.saveFailed)
            return;
        s.passJumped = PassJumped();
    }
    if (s.passJumped && !last) {
        s.cellLeftOut = true;
        return;
    }
    const int value = frame.StageBoard[CellIndex(row, col)];
    if (value <= GoalCell)
        DrawBoardPiece(resources, row, col, value);
    else if (value >= InterfaceFirst && value <= ListItemLast)
        DrawInterface(frame, resources, row, col);
}

bool HoverShown(RunnerFrame&, ProgressRecord&) { return !State().cellLeftOut; }

void AtPointer(RunnerFrame& frame, ProgressRecord&, ScreenResources& resources, int row, int col)
{
    if (State().cellLeftOut)
        return;
    HandleHoveredCell(frame, resources, row, col);
}

void AfterBoardPass(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    AfterPass(frame, record);
    if (!frame.buttonDown && frame.TimedMessage.frames == 0)
        EndOfFrameRelease();
    KeepBoard(frame);
}

bool RulesPanel(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    const bool introRunning = frame.TimedMessage.frames != 0 && frame.TimedMessage.reason == IntroReason;
    Class4Whispers(frame.step, introRunning, frame.ClearCelebration, PhaseCounterValue());
    DrawRingRules();
    return true;
}

bool NothingHeld(RunnerFrame&, ProgressRecord&) { return Interface().heldFlag == 0; }

void LowerLeft(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    if (Interface().heldFlag != 0 || frame.TimedMessage.frames != 0 || frame.ClearCelebration != 0)
        return;
    DrawRingHints({frame.step, record.level, record.clearCount[OwnIndex], frame.ClearTable[OwnIndex]});
}

// The clear record runs on every frame of the celebration; the next stage gets a newly
// chosen template and a newly drawn transform.
void ClearExtras(RunnerFrame&, ProgressRecord&, int)
{
    PlayReset();
    Program().ProgramRunning = 0;
    RingState& ring = Ring();
    ring.RingTransform = NoTransform;
    ring.TemplateIndex = NoTemplate;
}

// Eight clears at this level would otherwise leave the robot on its goal for good.
void PendingClearTaken(RunnerFrame& frame, ProgressRecord&, ScreenResources&) { RecordRepeatedClear(frame); }

void DropHeld(RunnerFrame&, ProgressRecord&, ScreenResources&) { DropHeldCommand(); }

// Q, G or F1 to F4: the program stops and the ring goes back to its start.
void ExitKeyReset(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    PlayReset();
    Interface().RulesPopupState = PopupClosed;
    Program().ProgramRunning = 0;
    MarkRingRebuild();
    Ring().TemplateIndex = NoTemplate;
}

void ExitReset(RunnerFrame&, ProgressRecord&, int result)
{
    if (result != RunnerFailed && result != RunnerForcedGiveUp)
        return;
    PlayReset();
    Interface().RulesPopupState = PopupClosed;
    Ring().TemplateIndex = NoTemplate;
}

const RunnerClass Class4 = {
    .k = OwnClass,
    .firstCall = FirstCall,
    .introAllowed = NoCommandRegistered,
    .stageTemplate = LayBoard,
    .stageStartExtras = NewStageStarts,
    .beforePointer = BeforeBoardPass,
    .pendingClearTaken = PendingClearTaken,
    .drawCell = DrawCell,
    .hoverShown = HoverShown,
    .atPointer = AtPointer,
    .overBoard = AfterBoardPass,
    .rightColumnHelp = RulesPanel,
    .stepTextsAllowed = NothingHeld,
    .lowerLeft = LowerLeft,
    .clearExtras = ClearExtras,
    .celebrationDecor = DrawGoalCelebration,
    .failureLines = DrawFailureReasonLines,
    .failureOver = DropHeld,
    .exitKeyExtras = ExitKeyReset,
    .exitExtras = ExitReset,
};

}  // namespace

int Class4StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    return StageRunnerFrame(State().frame, Class4, record, resources, step, mode);
}

const RunnerFrame& Class4RunnerFrame() { return State().frame; }
