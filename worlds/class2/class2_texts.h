// The texts of そらてんびん: the rules panel, the lower-left block, the comet lecture and
// the lines the class-2 runner draws in the right column.
#pragma once

#include "worlds/class2/class2_rules.h"

// The rules panel of the right column (the boss stage has its own two lines).
void DrawClass2RulesPanel(int step);
// The lower-left block: the boss task, the story before the first clear, the level's
// conditions, the step texts and the worked example. clearTableRow holds class 2's clear
// masks at the four levels.
void DrawClass2LowerLeftBlock(int step, unsigned level, int clearCount, const int clearTableRow[4]);
// The worked example of an exchange, the last two lines of the lower-left block.
void DrawClass2WorkedExample();
// The board cover and the lecture after a failed comet judgement.
void DrawCometLecture();

// The area sums, the position and the rewards at the top right.
void DrawClass2PositionLines(const int sums[4], StarPoint position, int clearsAtLevel);
// The top right while a card lies on an escape cell; the warning once the limit is reached.
void DrawClass2ExchangeLines(bool showWarning);
// The comet warning in the right column; its first line blinks.
void DrawCometWarning(StarPoint cometStart, bool showFirstLine);
// The right column after a failed comet judgement.
void DrawCometFailure();
// The right column after the boss stage tipped over.
void DrawTiltFailure();
// The right column of a landing: the ☆ phase with its red line to the centre, or ★.
void DrawLandingLine(bool starPhase);
// The closing lines under a result in the right column, from y on.
void DrawClass2ClosingLines(int y);
