/*
 * Runs one frame of any of the four stage runners and calls the class's RunnerClass hooks at fixed
 * points. The first call copies the clear mask, board, clear table and clear count from the
 * ProgressRecord into the runner's RunnerFrame, which keeps them between calls. Each frame resets
 * the per-call facts and arms the introduction when its conditions hold. It then either starts a
 * stage or goes on through the exit keys, the acknowledgement of a waiting result, the pending
 * clear, the pointer, the cell loop, the judge, the right column, the header and the timed or
 * celebration display. RunnerExit and StageStart write the board and clear state back to the
 * record.
 */
#include "worlds/stage_runner_frame.h"

#include <cstring>

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/points_failures.h"
#include "worlds/runner_texts.h"

namespace {

// Only levels 0 to 3 fit the 4-wide tables; the clear record and the exit block check this before
// they index with the level.
bool LevelInRange(const ProgressRecord& record) { return record.level <= 3; }

// resultBytes is class-major: byte 4b + l goes to ClearTable[b][l], so class 3 at level 2 reads
// byte 10.
void CopyClearTable(RunnerFrame& frame, const ProgressRecord& record)
{
    for (int b = 0; b < 4; ++b)
        for (int l = 0; l < 4; ++l) frame.ClearTable[b][l] = record.resultBytes[4 * b + l];
}

void WriteBoard(const RunnerFrame& frame, ProgressRecord& record)
{
    std::memcpy(record.boardBytes, frame.StageBoard, BoardCells);
}

// The first three conditions of the introduction: nothing timed, an early step, and no
// clear of this class at any level.
bool IntroBaseConditions(const RunnerFrame& frame)
{
    // A running timed message or a step above 1 blocks the introduction, as does any clear of this
    // class at any level.
    if (frame.TimedMessage.frames != 0 || frame.step > 1) return false;
    for (int l = 0; l < 4; ++l)
        if (frame.ClearTable[frame.k - 1][l] != 0) return false;
    return true;
}

// Classes 1 and 2 also need IntroDone still 0. Classes 3 and 4 instead need no clears counted for
// classes 1 and 2. The class's own test comes last.
bool IntroConditions(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record)
{
    if (!IntroBaseConditions(frame)) return false;
    if (frame.k <= 2) {
        if (frame.IntroDone != 0) return false;
    } else if (record.clearCount[0] != 0 || record.clearCount[1] != 0) {
        return false;
    }
    return !cls.introAllowed || cls.introAllowed(frame, record);
}

// Classes 2 to 4 count their clears at this level in their field of packedClears.
void TakeClearsAtLevel(RunnerFrame& frame, const ProgressRecord& record)
{
    // Class 1 leaves ClearsAtLevel as it is.
    if (frame.k >= 2) frame.ClearsAtLevel = static_cast<std::uint16_t>(PackedField(record.packedClears, frame.k));
}

// 600 frames at cell (4, 4), with reason 5 so the display step can tell it apart from a failure
// display.
void ArmIntro(RunnerFrame& frame) { frame.TimedMessage = {IntroFrames, IntroRow, IntroCol, IntroReason}; }

int StageStart(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
               ScreenResources& resources)
{
    const int ki = frame.k - 1;
    frame.clearMask = 0;
    // The record's mask is taken only when a new stage was asked for. The snapshot is set to
    // match, so this mask does not count as a fresh clear.
    if (record.reloadFlag[ki] == ReloadNewStage) {
        frame.clearMask = record.clearMask[ki];
        frame.MaskSnapshot = frame.clearMask;
    }
    // Class 4's template step still needs to see the old reload flag.
    if (frame.k != 4) record.reloadFlag[ki] = ReloadNone;
    // Zeroed first, so every cell the template leaves alone is empty.
    std::memset(frame.StageBoard, 0, sizeof frame.StageBoard);
    if (cls.stageTemplate) cls.stageTemplate(frame, record, resources);
    if (frame.k == 4) record.reloadFlag[ki] = ReloadNone;
    CopyClearTable(frame, record);
    WriteBoard(frame, record);
    TakeClearsAtLevel(frame, record);
    // The extras run last and their result becomes the frame's result.
    if (cls.stageStartExtras) return cls.stageStartExtras(frame, record, resources);
    return RunnerContinue;
}

// Saves the board, the level's result byte and the mask. It then picks one result in order: a
// pending failure (classes 3 and 4), a forced give-up (classes 2 to 4), a waiting result, Q, G,
// then F1 to F4, else RunnerContinue.
int RunnerExit(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record)
{
    const int ki = frame.k - 1;
    WriteBoard(frame, record);
    if (LevelInRange(record))
        record.resultBytes[4 * ki + record.level] =
            static_cast<std::uint8_t>(frame.ClearTable[ki][record.level] & 0xFF);
    record.clearMask[ki] = frame.clearMask;

    int result = RunnerContinue;
    if (frame.k >= 3 && frame.FailurePending) {
        frame.FailurePending = 0;
        result = RunnerFailed;
    } else if (frame.k >= 2 && frame.forcedGiveUp) {
        // Classes 3 and 4 zero their packedFails field on a forced give-up.
        if (frame.k >= 3) record.packedFails = WithPackedField(record.packedFails, frame.k, 0);
        result = RunnerForcedGiveUp;
    } else if (GetResultWait(ki) == 1) {
        result = frame.clearMask;
        if (frame.k == 2 && frame.step == StepBoss) result += BossWonBit;
    } else if (KeyHeld(KEY_INPUT_Q)) {
        // With clears in the mask, Q hands the mask up instead of RunnerQuit.
        result = frame.clearMask != 0 ? frame.clearMask : RunnerQuit;
    } else if (KeyHeld(KEY_INPUT_G)) {
        result = RunnerGiveUp;
    } else if (KeyHeld(KEY_INPUT_F1) || KeyHeld(KEY_INPUT_F2) || KeyHeld(KEY_INPUT_F3) ||
               KeyHeld(KEY_INPUT_F4)) {
        result = RunnerClassKey;
    }
    if (cls.exitExtras) cls.exitExtras(frame, record, result);
    return result;
}

// After the key: true with the result to hand up, false when play goes on this frame.
bool ResultAck(RunnerFrame& frame, ProgressRecord& record, int& result)
{
    const int ki = frame.k - 1;
    // The wait flag is cleared before the blocking WaitKey, so the same result is not acknowledged
    // twice.
    SetResultWait(ki, 0);
    WaitKey();
    if (frame.mode == ModeFailed) {
        result = RunnerGiveUp;
        return true;
    }
    if (frame.step == StepComplete || frame.step == StepBossWon) {
        result = frame.clearMask;
        if (frame.k == 2 && frame.step == StepBossWon) result += BossWonBit;
        return true;
    }
    // Class 1 asks for a new stage and hands up its mask after each acknowledged clear. Classes 2
    // to 4 keep playing this frame.
    if (frame.k == 1) {
        record.reloadFlag[0] = ReloadNewStage;
        result = frame.clearMask;
        return true;
    }
    return false;
}

// Turns an announced clear into its mask bit. Only bits 0 to 7 exist in the save file, so
// an announcement outside them is dropped rather than set.
void TakePendingClear(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                      ScreenResources& resources)
{
    // Class 2 never takes a clear this way.
    if (frame.k == 2) return;
    int bit;
    // Class 3 announces 0x10 + bit and the others 1 + bit. Class 3's 0x13 gives bit 3 (mask |= 8)
    // and class 1's 1 gives bit 0. Class 3 values 1 to 0xF stay pending.
    if (frame.k == 3) {
        if (frame.PendingClear < 0x10) return;
        bit = frame.PendingClear - 0x10;
    } else {
        if (frame.PendingClear == 0) return;
        bit = frame.PendingClear - 1;
    }
    // A bit above 7 is dropped, but PendingClear is still zeroed and the hook still runs.
    if (bit <= 7) frame.clearMask = static_cast<std::uint16_t>(frame.clearMask | (1u << bit));
    frame.PendingClear = 0;
    if (cls.pendingClearTaken) cls.pendingClearTaken(frame, record, resources);
}

void ClearRecord(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record)
{
    const int ki = frame.k - 1;
    int n = 0;
    // Each set bit counts toward n and goes into the level's table entry. Mask 0b101 gives n = 2.
    // Any set bit marks the result as waiting and starts the 100-frame celebration unless one
    // already runs.
    for (int i = 0; i < 8; ++i) {
        if (!(frame.clearMask & (1u << i))) continue;
        ++n;
        // A damaged level must not reach past the table; the exit block skips it as well.
        if (LevelInRange(record)) frame.ClearTable[ki][record.level] |= 1 << i;
        SetResultWait(ki, 1);
        if (frame.ClearCelebration == 0) frame.ClearCelebration = CelebrationFrames;
    }
    if (frame.k >= 2) {
        frame.ClearsAtLevel = static_cast<std::uint16_t>(n);
        record.packedClears = WithPackedField(record.packedClears, frame.k, n);
    }
    if (cls.clearExtras) cls.clearExtras(frame, record, n);
    frame.clearRecorded = true;

    // The texts get the countdown before this frame's decrease, so its value 1 marks the last
    // frame.
    ClearRecordTexts(frame.k, n, frame.ClearCelebration);
}

// The clear record on a frame whose mask moved, else the class's help with the right
// column, key list and step texts.
void RightColumnBlock(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                      ScreenResources& resources)
{
    // A class-2 message that holds the right column puts off the clear record, because the mask
    // stays unequal to the snapshot.
    const bool taken = cls.rightColumnTaken && cls.rightColumnTaken(frame, record);
    if (frame.clearMask != frame.MaskSnapshot && !taken) {
        ClearRecord(frame, cls, record);
        return;
    }
    if (cls.rightColumnHelp && !cls.rightColumnHelp(frame, record, resources)) return;
    RightColumn(record, frame.k, frame.ClearTable);
    const int clearCount = record.clearCount[frame.k - 1];
    const bool classQuiet = !cls.stepTextsAllowed || cls.stepTextsAllowed(frame, record);
    if (StepTextsDue(frame.step, frame.TimedMessage.frames, frame.ClearCelebration, clearCount, classQuiet))
        StepTexts(frame.k, clearCount);
    if (cls.lowerLeft) cls.lowerLeft(frame, record, resources);
}

// Each of the 81 cells is drawn. Only the cell under the pointer gets the hover mark, the pick-up
// and release rules and the held piece. saveFailed ends the loop at once.
void CellLoop(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
              ScreenResources& resources)
{
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardCols; ++c) {
            if (cls.drawCell) cls.drawCell(frame, record, resources, r, c);
            if (frame.saveFailed) return;
            if (r != frame.cellRow || c != frame.cellCol) continue;
            if (!cls.hoverShown || cls.hoverShown(frame, record)) DrawHoverMark(r, c, frame.k);
            if (frame.k <= 2) {
                HeldPieceState& held = frame.HeldPiece;
                if (frame.buttonDown) {
                    const int value = frame.StageBoard[9 * r + c];
                    // In class 1 a cell of value 53 is not picked up.
                    const bool piece = value != 0 && !(frame.k == 1 && value == 53);
                    // A piece is picked up only while nothing is held; it keeps its value and its
                    // cell.
                    if (held.value == 0 && piece && (!cls.mayPickUp || cls.mayPickUp(frame, record, r, c)))
                        held = {value, c, r};
                } else if (held.value != 0 && cls.moveOnRelease) {
                    cls.moveOnRelease(frame, record, resources, r, c);
                }
            }
            if (cls.atPointer) cls.atPointer(frame, record, resources, r, c);
            if (frame.saveFailed) return;
            if (frame.k <= 2 && frame.buttonDown && frame.HeldPiece.value != 0 && cls.drawHeldPiece)
                cls.drawHeldPiece(frame, record, resources, r, c);
        }
    }
}

}  // namespace

// Flips bit 7 of the snapshot so it differs from the mask and RightColumnBlock runs the clear
// record. Mask 0xFF with snapshot 0xFF gives snapshot 0x7F.
void RecordRepeatedClear(RunnerFrame& frame)
{
    if (frame.clearMask == frame.MaskSnapshot && frame.ClearCelebration == 0)
        frame.MaskSnapshot = static_cast<std::uint16_t>(frame.clearMask ^ 0x80);
}

bool ExitKeyHeld()
{
    return KeyHeld(KEY_INPUT_Q) || KeyHeld(KEY_INPUT_G) || KeyHeld(KEY_INPUT_F1) ||
           KeyHeld(KEY_INPUT_F2) || KeyHeld(KEY_INPUT_F3) || KeyHeld(KEY_INPUT_F4);
}

int StageRunnerFrame(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                     ScreenResources& resources, std::uint16_t step, std::uint16_t mode)
{
    const int ki = cls.k - 1;
    frame.k = cls.k;
    frame.step = step;
    frame.mode = mode;
    // The per-call facts are reset before any hook runs, so no hook sees a value left from the
    // last frame.
    frame.forcedGiveUp = 0;
    frame.pointerX = 0;
    frame.pointerY = 0;
    frame.cellRow = NoCellUnder;
    frame.cellCol = NoCellUnder;
    frame.buttonDown = false;
    frame.clearRecorded = false;
    frame.saveFailed = false;

    // The record's clear mask is taken once; a screen that changes it asks for a new stage.
    if (!frame.firstCallDone) {
        frame.clearMask = record.clearMask[ki];
        if (cls.firstUse) cls.firstUse(frame, record, resources);

        std::memcpy(frame.StageBoard, record.boardBytes, BoardCells);
        CopyClearTable(frame, record);
        TakeClearsAtLevel(frame, record);
        if (cls.firstCall) cls.firstCall(frame, record, resources);
        // Classes 3 and 4 also arm on the first call with the base conditions only.
        if (frame.k >= 3 && IntroBaseConditions(frame)) ArmIntro(frame);
        frame.firstCallDone = 1;
    }

    if (IntroConditions(frame, cls, record)) ArmIntro(frame);

    // A stage start is the whole frame: nothing is drawn and no wait follows.
    if (step == StepNew || record.reloadFlag[ki] == ReloadNewStage)
        return StageStart(frame, cls, record, resources);
    if (cls.afterStageDispatch) cls.afterStageDispatch(frame, record, resources);

    // Exit keys and result acknowledgement are checked only with no timed message and no
    // celebration running.
    if (frame.TimedMessage.frames == 0) {
        if (frame.ClearCelebration == 0) {
            if (frame.k >= 3 && frame.FailurePending) {
                WaitTimer(FrameWaitMs);
                return RunnerExit(frame, cls, record);
            }
            if (ExitKeyHeld()) {
                if (cls.exitKeyExtras) cls.exitKeyExtras(frame, record, resources);
                WaitTimer(FrameWaitMs);
                return RunnerExit(frame, cls, record);
            }
            int result;
            if (GetResultWait(ki) == 1 && ResultAck(frame, record, result)) return result;
            // The quiet frame's mask becomes the baseline; a later change shows up as a clear.
            frame.MaskSnapshot = frame.clearMask;
        }
    }

    TakePendingClear(frame, cls, record, resources);

    if (cls.beforePointer) cls.beforePointer(frame, record, resources);

    const bool timedIdle = frame.TimedMessage.frames == 0;
    const bool introRunning = !timedIdle && frame.TimedMessage.reason == IntroReason;
    // Outside these cases the pointer stays at (0, 0). That lies in no cell, since CellCentreX(0)
    // is 41, so cellRow and cellCol stay NoCellUnder.
    if (frame.ClearCelebration == 0 && (timedIdle || (frame.k <= 2 && introRunning)))
        GetMousePoint(&frame.pointerX, &frame.pointerY);
    CellUnderPointer(frame.pointerX, frame.pointerY, frame.cellRow, frame.cellCol);
    // The button is read on every frame, even when the pointer is not.
    frame.buttonDown = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;

    // A failure record whose save failed ends the frame at once (classes 3 and 4).
    CellLoop(frame, cls, record, resources);
    if (frame.saveFailed) return RunnerSaveFailed;

    if (cls.overBoard) cls.overBoard(frame, record, resources);
    // The held piece is dropped only after the cell loop had its chance to move it on release.
    if (!frame.buttonDown) frame.HeldPiece.value = 0;

    if (cls.judge) cls.judge(frame, record, resources);
    if (frame.saveFailed) return RunnerSaveFailed;

    // Classes 3 and 4 pay for failures from a stock; once it is used up its texts hold the
    // right column and the frame goes on with the header.
    const bool usedUp =
        frame.k >= 3 && PointsBudget(frame, record, cls.pointsBonus && cls.pointsBonus(frame, record) ? 1 : 0);
    if (!usedUp) RightColumnBlock(frame, cls, record, resources);

    RunnerHud(record, frame.k, step, mode);
    if (cls.afterHud) cls.afterHud(frame, record, resources);
    DrawFrameBoxes();

    // A class 3 or 4 failure display that goes on ends the frame here and skips the check for a
    // waiting result.
    if (frame.TimedMessage.frames != 0 && frame.TimedMessage.reason != IntroReason && frame.k >= 3) {
        if (FailDisplay(frame, cls, record, resources) == FailDisplayGoesOn) {
            WaitTimer(FrameWaitMs);
            return RunnerContinue;
        }
    } else if (frame.TimedMessage.frames != 0) {
        // The count goes down before IntroDisplay, which may set it back to 600 or to 0.
        --frame.TimedMessage.frames;
        if (frame.TimedMessage.reason == IntroReason) {
            TimedMessageState& timed = frame.TimedMessage;
            const bool atStart = !cls.introSuppressed || !cls.introSuppressed(frame, record);
            if (IntroDisplay(record, resources, frame.k, timed.frames, timed.row, timed.col, atStart) ==
                IntroLeftByKey) {
                timed.frames = 0;
                return RunnerExit(frame, cls, record);
            }
        }
    } else if (frame.ClearCelebration != 0) {
        // The celebration texts get the countdown after its decrease.
        --frame.ClearCelebration;
        if (cls.celebrationDecor) cls.celebrationDecor(frame, record, resources, frame.ClearCelebration);
        CelebrationTexts(record, frame.k, frame.ClearTable, frame.ClearCelebration);
    }

    // A waiting result leaves the runner only once no message and no celebration remain.
    if (frame.TimedMessage.frames == 0 && frame.ClearCelebration == 0 && GetResultWait(ki) == 1)
        return RunnerExit(frame, cls, record);
    WaitTimer(FrameWaitMs);
    return RunnerContinue;
}

// A cell counts when the pointer is under 20 pixels from its centre on both axes. x = 61 is 20
// from column 0's centre (41) and column 1's centre (81), so it lies in no cell.
bool CellUnderPointer(int x, int y, int& row, int& col)
{
    for (int r = 0; r < BoardRows; ++r) {
        const int dy = y - CellCentreY(r);
        if (dy <= -20 || dy >= 20) continue;
        for (int c = 0; c < BoardCols; ++c) {
            const int dx = x - CellCentreX(c);
            if (dx <= -20 || dx >= 20) continue;
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

void DrawCellPicture(int row, int col, int handle)
{
    DrawRotaGraph(CellCentreX(col), CellCentreY(row), 1.0, 0.0, handle, FALSE);
}

void DrawEmptyCell(int row, int col)
{
    const int x = CellLeft(col);
    const int y = CellTop(row);
    // A filled brown square, with a lighter outline one pixel smaller drawn over it.
    DrawBox(x, y, x + 41, y + 41, GetColor(185, 122, 87), TRUE);
    DrawBox(x, y, x + 40, y + 40, GetColor(239, 228, 176), FALSE);
}

void DrawHoverMark(int row, int col, int k)
{
    const int color = k <= 2 ? GetColor(255, 130, 170) : GetColor(255, 255, 255);
    const int x = CellLeft(col);
    const int y = CellTop(row);
    // Two outlines one pixel apart give a mark two pixels thick.
    DrawBox(x, y, x + 39, y + 39, color, FALSE);
    DrawBox(x + 1, y + 1, x + 40, y + 40, color, FALSE);
}

void DrawFrameBoxes()
{
    struct Box {
        int x1, y1, x2, y2;
    };
    static const Box boxes[] = {
        {20, 100, 381, 459},  // board
        {20, 20, 381, 99},    // header
        {382, 20, 621, 99},   // info
        {20, 100, 621, 459},  // panel
    };
    const int orange = GetColor(255, 128, 64);
    const int olive = GetColor(128, 128, 0);
    // Each box is outlined in orange, with a second olive outline shifted 2 pixels right and down.
    for (const Box& b : boxes) {
        DrawBox(b.x1, b.y1, b.x2, b.y2, orange, FALSE);
        DrawBox(b.x1 + 2, b.y1 + 2, b.x2 + 2, b.y2 + 2, olive, FALSE);
    }
}
