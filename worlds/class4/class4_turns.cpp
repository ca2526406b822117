// The turn simulation of class 4. Not built yet: a compiled program does not move.
#include "worlds/class4/class4_play.h"

void TurnClock() {}
int PhaseCounterValue() { return 0; }
void SimulateCell(RunnerFrame&, ProgressRecord&, int, int) {}
bool PassJumped() { return false; }
void AfterPass(RunnerFrame&, ProgressRecord&) {}
void PlayReset() {}
void ClearUnderBoard() {}
void DrawFailureReasonLines(RunnerFrame&, ProgressRecord&, ScreenResources&, bool) {}
void DrawGoalCelebration(RunnerFrame&, ProgressRecord&, ScreenResources&, int) {}
