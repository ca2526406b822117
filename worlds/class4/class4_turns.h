// The turn play of class 4: the state the simulation keeps between frames.
//
// Each turn the robot acts twice (the A half, then the B half), then every opponent acts
// once; the opponents' moves wait in UnderBoard until the board pass is over.
#pragma once

#include <cstdint>

#include "worlds/board_symmetry.h"
#include "worlds/stage_runner_frame.h"

// The frame clock runs 100 down to 0 and wraps; a phase is its value mod 20.
constexpr int PhaseCounterTop = 100;
constexpr int PhaseLength = 20;
// The phases at which the turn acts.
constexpr int PhaseHalfA = 11;
constexpr int PhaseHalfB = 16;
constexpr int PhaseOpponents = 1;
constexpr int PhasePause = 6;

// TurnPhase: what the turn waits for.
constexpr int WaitingHalfA = 0;
constexpr int WaitingHalfB = 1;
constexpr int WaitingOpponents = 2;
constexpr int WaitingPause = 3;
constexpr int TurnOver = 4;

constexpr int LastTurn = 9;

struct LineStep {
    int row;
    int col;
};

struct Class4TurnState {
    int PhaseCounter;
    int phase;  // PhaseCounter mod 20, worked out by the clock of this frame
    int TurnIndex;
    int HalfIndex;  // 0 the A half, 1 the B half
    int TurnPhase;
    LineStep LineDirection;  // from the robot toward the goal; (0, 0) until the first half
    int NeededTurns;
    int TurnsDone;
    int SaluteCount;
    int RespectTotal;
    int ApologyTotal;
    int SelfCount;   // opponent pieces gone through the robot's own actions
    int OtherCount;  // those gone through the opponents' actions
    int ShotHit;
    BoardCell GoalReachedCell;
    // The opponents' moves of this pass: 0 no change, MonumentCell the cell empties.
    std::uint8_t UnderBoard[BoardCells];

    // Marks of one call of the runner.
    int RobotActed;
    int HalfActed;       // 1 after an A half, 2 after a B half
    int OpponentsActed;  // 1 after the opponents' pass, 2 in the pause frame
    int passJumped;      // a failure or the goal ended the board pass
};

Class4TurnState& TurnState();

inline bool LineFixed(const Class4TurnState& s) { return s.LineDirection.row != 0 || s.LineDirection.col != 0; }
