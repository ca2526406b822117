// What classes 3 and 4 share about failures: the stock of points a class pays its failures
// from, the bookkeeping of one failure and its 100-frame display.
//
// A class plugs its own part of the display (reason lines, the end of its drag) into the
// RunnerClass hooks failureLines and failureOver; the frame calls PointsBudget and
// FailDisplay at their places, the class's rules call FailRecord.
#pragma once

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/stage_runner_frame.h"

// Length of a failure display, and of the one class-3 failure that shows longer.
constexpr int FailFrames = 100;
constexpr int LongFailFrames = 150;
// The class-3 reason that shows for LongFailFrames (the hot spring).
constexpr int Class3LongFailReason = 7;
// A class's 4-bit field of packedFails never counts past this.
constexpr int MaxFailField = 15;

// Where the failure lines start at the bottom left, one every 20 pixels.
constexpr int FailHeadingY = 470;
constexpr int FailReasonY = 490;

// The stock of points of class k at this level, worked out from the record.
struct PointsStock {
    int unit;     // 1 << (k - 1)
    int clears;   // ClearsAtLevel
    int fails;    // the class's field of packedFails
    int omake;    // (3 + bonus) units
    int points;   // omake + clears units
    int used;     // fails units
};
PointsStock WorkOutStock(int k, int clearsAtLevel, std::uint16_t packedFails, int bonus);

// Once a frame, after the board and before the clear record: draws the three stock lines
// and sets frame.forcedGiveUp when the stock is used up. When it is used up and nothing
// counts down it also raises the result flag, draws the used-up texts and returns true:
// the rest of the right column is not drawn this frame.
bool PointsBudget(RunnerFrame& frame, ProgressRecord& record, int bonus);

// Records one failure at (row, col): arms the display unless a countdown runs, charges the
// class's field of packedFails (all of it for an instant out) and saves. Returns 0, or
// RunnerSaveFailed when the save failed; the frame then returns RunnerSaveFailed as soon as
// the hook that called it is back (frame.saveFailed), without a wait.
int FailRecord(RunnerFrame& frame, ProgressRecord& record, int row, int col, int reason,
               bool instantOut);

// What FailDisplay tells the frame.
constexpr int FailDisplayGoesOn = 0;  // wait and return RunnerContinue at once
constexpr int FailDisplayOver = 1;    // the display has just ended: finish the frame

// One frame of a failure display: lowers the countdown, blinks the heading with the
// marker and its lines, then the class's reason lines.
int FailDisplay(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                ScreenResources& resources);

// The two lines from the heading to the corners of cell (row, col), in colour.
void DrawLinesToCell(int row, int col, int color);
