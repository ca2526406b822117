// The practice class's scoring rules, as plain calculations for the runner and its tests.
#pragma once

#include <cstdint>

// The sub-game of the next stage: the boss stage is always hex; otherwise 1, 2, 3, 5, 0.
int NextSubGameKind(int kind, std::uint16_t step);

// Points a stage starts with: each clear at this level is worth 1 in class 1, 2 in class
// 2, 4 in class 3 and 8 in class 4 (at most 120).
int Class1StartPoints(const int clearTable[4][4], std::uint32_t level);

// The score cell after a judged answer. comboCount is the count after this answer (a
// right answer has already raised it); basePoints is the kind's B.
int ScoreAfterAnswer(int scoreCell, bool right, int comboCount, int basePoints, std::uint32_t level);
