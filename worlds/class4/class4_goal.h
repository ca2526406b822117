// The goal of class 4, the conditions each level adds to it, and the lines that name every
// failure.
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "worlds/stage_runner_frame.h"

// FailReason of class 4 (5 is the introduction, never a failure).
constexpr int FailCrash = 1;
constexpr int FailNotReached = 2;
constexpr int FailAlreadyArmoured = 3;
constexpr int FailNothingToTake = 4;
constexpr int FailNoArmourToPut = 6;
constexpr int FailShot = 7;
constexpr int FailCaught = 8;
constexpr int FailOpponentHome = 9;
constexpr int FailOverTurned = 10;
constexpr int FailSaluteNotFacing = 11;
constexpr int FailSaluteTooEarly = 12;
constexpr int FailRespectNotFacing = 13;
constexpr int FailRespectTooEarly = 14;
constexpr int FailRespectTooMany = 15;
constexpr int FailApologyNotFacing = 16;
constexpr int FailApologyNoneDefeated = 17;
constexpr int FailApologyTooMany = 18;
constexpr int FailSaluteMissing = 19;
constexpr int FailRespectMismatch = 20;
constexpr int FailApologyMismatch = 21;
constexpr int LastFailReason = 21;

// The robot stands unarmoured on an edge of the board, facing out of it.
bool IsAtGoal(int row, int col, int value);

// What the robot has done toward the fallen opponents when it arrives.
struct ArrivalCounts {
    int SelfCount;
    int OtherCount;
    int SaluteCount;
    int RespectTotal;
    int ApologyTotal;
};

// The judgement after a robot command that recorded no failure.
constexpr int ProgramGoesOn = 0;
constexpr int GoalReached = -1;
// ProgramGoesOn, GoalReached, or the failure of a level's condition at the goal.
int JudgeRobotCell(std::uint32_t level, int row, int col, int value, const ArrivalCounts& counts);

// The goal is reached at (row, col): the clear is announced for the next frame.
void ReachGoal(RunnerFrame& frame, const ProgressRecord& record, int row, int col);

// The first (red) line of a failure reason, or nullptr for a value that is no failure.
const char* FailReasonText(int reason);
// The lines of a failure reason from (30, 490) downward.
void DrawReasonLines(int reason);
// The robot on its goal cell (row, col) at countdown v: raised every other 5 frames.
void DrawGoalJump(int row, int col, int v, int robotPicture);
