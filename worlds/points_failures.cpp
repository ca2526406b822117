/*
 * Works out how many points a class has to pay its failures with, and forces a give-up once they
 * are spent. The stock is built from clears at this level and the class's 4-bit field of
 * packedFails. FailRecord raises that field and saves at once. PointsBudget draws the stock each
 * frame, and FailDisplay counts the failure display down, handing off to the class's optional
 * hooks.
 */
#include "worlds/points_failures.h"

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/runner_texts_table.h"
#include "worlds/stage_runners.h"

namespace {

// Drawn in the right column from y 110, just below the three stock lines at y 30 to 70 that
// PointsBudget has already drawn.
void DrawUsedUpTexts()
{
    DrawFormatString(TextRightX, 110, InkColor(Ink::Red), "%s", "ポイントつかいきり!!");
    DrawFormatString(TextRightX, 130, InkColor(Ink::Green), "%s", "-------------------------");
    DrawFormatString(TextRightX, 150, InkColor(Ink::Green), "%s", "[どこかをおす]:つぎへ");
}

}  // namespace

// Every amount scales with the unit 1 << (k - 1), so k is expected to be at least 1. Example: k 3,
// 2 clears, field 4, bonus 0 gives unit 4, omake 12, points 20 and used 16.
PointsStock WorkOutStock(int k, int clearsAtLevel, std::uint16_t packedFails, int bonus)
{
    PointsStock s{};
    s.unit = 1 << (k - 1);
    s.clears = clearsAtLevel;
    s.fails = PackedField(packedFails, k);
    s.omake = (3 + bonus) * s.unit;
    s.points = s.omake + s.clears * s.unit;
    s.used = s.fails * s.unit;
    return s;
}

bool PointsBudget(RunnerFrame& frame, ProgressRecord& record, int bonus)
{
    const PointsStock s = WorkOutStock(frame.k, frame.ClearsAtLevel, record.packedFails, bonus);
    const int pink = InkColor(Ink::Pink);
    if (frame.k == 3)
        DrawFormatString(TextRightX, 30, pink, "おたからゲット    :%d", s.clears);
    else
        DrawFormatString(TextRightX, 30, pink, "かんもんつうか    :%d", s.clears);
    DrawFormatString(TextRightX, 50, pink, "ポイント(おまけ%d):%d", s.omake, s.points);
    // Spending beyond the stock is not shown as a number; the line reads as all used.
    if (s.used > s.points)
        DrawFormatString(TextRightX, 70, pink, "%s", "しようポイント    :ぜんぶ");
    else
        DrawFormatString(TextRightX, 70, pink, "しようポイント    :%d", s.used);

    // Equality counts as used up: with used 20 and points 20 the give-up is forced.
    if (s.used < s.points) return false;
    frame.forcedGiveUp = 1;
    // While a failure or a celebration shows, the forced give-up waits for the first quiet frame.
    if (frame.ClearCelebration != 0 || frame.TimedMessage.frames != 0) return false;
    SetResultWait(frame.k - 1, 1);
    DrawUsedUpTexts();
    return true;
}

int FailRecord(RunnerFrame& frame, ProgressRecord& record, int row, int col, int reason,
               bool instantOut)
{
    // A failure during a running countdown is still charged below, but it does not restart the
    // display or replace its cell and reason.
    if (frame.TimedMessage.frames == 0) {
        const bool longer = frame.k == 3 && reason == Class3LongFailReason;
        frame.TimedMessage = {longer ? LongFailFrames : FailFrames, row, col, reason};
        frame.FailurePending = 1;
    }
    // The field is 4 bits inside one word: a charge must never carry into the next class.
    const int fails = PackedField(record.packedFails, frame.k);
    // A plain failure adds one and stops at 15: 14 becomes 15, and 15 stays 15. An instant out
    // sets the field to 15 whatever it held.
    const int charged = instantOut ? MaxFailField : (fails < MaxFailField ? fails + 1 : MaxFailField);
    record.packedFails = WithPackedField(record.packedFails, frame.k, charged);
    // The save follows every charge, so the record on disk already holds this failure.
    if (SaveProgress(record) == ScreenContinue) return 0;
    frame.saveFailed = true;
    return RunnerSaveFailed;
}

void DrawLinesToCell(int row, int col, int color)
{
    // Both lines start at (65, FailHeadingY) and run to the top-left corner and the bottom-right
    // corner of the cell, taking it as 40 pixels square.
    DrawLine(65, FailHeadingY, CellLeft(col), CellTop(row), color);
    DrawLine(65, FailHeadingY, CellLeft(col) + 39, CellTop(row) + 39, color);
}

int FailDisplay(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                ScreenResources& resources)
{
    TimedMessageState& timed = frame.TimedMessage;
    // The countdown drops before it is tested. A display armed with 100 frames therefore runs 100
    // calls, and the call that reaches 0 runs failureOver and reports FailDisplayOver.
    --timed.frames;
    const int red = InkColor(Ink::Red);
    // The heading blinks in steps of five frames: at 99 to 95 left, the cell and its lines show;
    // at 94 to 90 they do not.
    const bool marked = timed.frames % 10 >= 5;
    if (marked) {
        DrawFormatString(TextLeftX, FailHeadingY, red, "## %s", "☆バッドジョブ!!");
        DrawCellPicture(timed.row, timed.col, resources.graphBox1);
        DrawLinesToCell(timed.row, timed.col, red);
    } else {
        DrawFormatString(TextLeftX, FailHeadingY, red, "## %s", "★バッドジョブ!!");
    }
    // Both hooks may be null, and then that part is skipped.
    if (cls.failureLines) cls.failureLines(frame, record, resources, marked);
    if (timed.frames > 0) return FailDisplayGoesOn;
    if (cls.failureOver) cls.failureOver(frame, record, resources);
    return FailDisplayOver;
}
