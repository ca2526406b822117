// Where the programming of class 4 meets its turn simulation: the compiled program, and
// the steps of the simulation that the runner calls at their places in the frame.
#pragma once

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/stage_runner_frame.h"

// The compiled program: the registered commands in slot order, then おわり. A program of
// 20 commands runs out after ten turns without reaching its おわり.
constexpr int ProgramEntries = 22;
struct Class4Program {
    int CommandProgram[ProgramEntries];
    int ProgramRunning;  // 1 from the compile until a failure, a clear or an exit key
};
Class4Program& Program();

// The ring is rebuilt from its template once no countdown runs (the board's own part).
void MarkRingRebuild();

// ---- The turn simulation ------------------------------------------------------------------
// Once per frame that reaches the board pass, before it: the phase clock and the marks of
// the call.
void TurnClock();
// The frame clock, 0 to 100 (the whispers read it).
int PhaseCounterValue();
// Before cell (row, col) of the board pass is drawn, while the program runs (it does
// nothing otherwise). A shot draws its line and markers at once, hence the pictures.
void SimulateCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col);
// The pass has jumped to its last cell this frame (a failure or the goal): the cells
// before (8,8) are neither simulated nor drawn.
bool PassJumped();
// After the board pass, also while no program runs: the turn phase moves on and the
// opponents' deferred moves are merged.
void AfterPass(RunnerFrame& frame, ProgressRecord& record);
// Turn state back to its start (exit keys, the failure exit, a forced give-up, a clear).
void PlayReset();
// The opponents' deferred moves emptied (first call and every stage start).
void ClearUnderBoard();
// The reason lines of a failure display.
void DrawFailureReasonLines(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources,
                            bool marked);
// The robot on its goal cell while a clear is celebrated; v the lowered countdown.
void DrawGoalCelebration(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int v);
