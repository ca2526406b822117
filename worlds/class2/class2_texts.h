// The texts of そらてんびん: the rules panel, the lower-left block, the comet lecture and
// the lines the class-2 runner draws in the right column.
#pragma once

#include "worlds/class2/class2_rules.h"

// The rules panel of the right column (the boss stage has its own two lines).
void DrawClass2RulesPanel(int step);
// The lower-left block: the boss task, the story before the first clear, the level's
// conditions and the worked example; the step texts of a clearCount of 1 or more come
// from the runner frame just before it. clearTableRow holds class 2's clear masks at the
// four levels.
void DrawClass2LowerLeftBlock(int step, unsigned level, int clearCount, const int clearTableRow[4]);
// The board cover and the lecture after a failed comet judgement.
void DrawCometLecture();

// The area sums, the position and the rewards at the top right.
void DrawClass2PositionLines(const AreaSums& sums, CardPosition position, int clearsAtLevel);
// The top right while a card lies on an escape cell; the warning once the limit is reached.
void DrawClass2ExchangeLines(bool showWarning);
// The comet warning in the right column; its first line blinks.
void DrawCometWarning(CardPosition cometStart, bool showFirstLine);
// The right column after a failed comet judgement, with its prompt.
void DrawCometFailure();
// The right column's first line after the boss stage tipped over.
void DrawTiltFailure();
// The right column of a landing: the ☆ phase with its red line to the centre, or ★.
void DrawLandingLine(bool starPhase);
