// The one skeleton of the four stage runners: the statics every runner keeps, the steps of
// one frame, the stage start, the exit keys, the acknowledgement of a shown result, the
// clear record and the exit block, plus the board geometry all four share.
//
// How a class plugs in: its runner keeps one `static RunnerFrame` of its own (and its own
// class state), fills a `RunnerClass` with the hooks it needs (designated initialisers; a
// hook left nullptr does nothing and a test left nullptr passes) and calls
//     return StageRunnerFrame(frame, MyClass, record, resources, step, mode);
// The skeleton calls the hooks at fixed points of the frame, in the order listed in
// RunnerClass. Hooks read and write the frame's fields (StageBoard, PendingClear, clear
// mask, TimedMessage, forcedGiveUp, ...) and read the per-frame facts (k, step, mode,
// cell under the pointer, button).
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/runner_texts.h"
#include "worlds/stage_runners.h"

constexpr int BoardRows = 9;
constexpr int BoardCols = 9;
constexpr int BoardCells = 81;

// TimedMessage reason of the introduction, in every class.
constexpr int IntroReason = 5;
constexpr int IntroRow = 4;
constexpr int IntroCol = 4;
constexpr int CelebrationFrames = 100;
// The pace of an ordinary frame.
constexpr int FrameWaitMs = 80;
// cellRow / cellCol when the pointer is over no cell.
constexpr int NoCellUnder = -1;

struct TimedMessageState {
    int frames;
    int row;
    int col;
    int reason;
};

// The drag of classes 1 and 2: value 0 when nothing is held.
struct HeldPieceState {
    int value;
    int col;
    int row;
};

// The statics of one runner, plus the facts of the frame being run.
struct RunnerFrame {
    std::uint8_t StageBoard[BoardCells];  // cell (r, c) at 9r + c
    int ClearTable[4][4];                 // [class - 1][level], copy of the Result bytes
    std::uint16_t clearMask;              // stages cleared at this level, bits 0 to 7
    std::uint16_t MaskSnapshot;           // the clear mask of the last quiet frame
    std::uint16_t PendingClear;           // a clear announced by the judge (classes 1, 3, 4)
    int ClearCelebration;                 // frames left of the clear display
    TimedMessageState TimedMessage;       // introduction or failure display
    int firstCallDone;
    int IntroDone;                        // classes 1, 2: the first judged move was made
    std::uint16_t ClearsAtLevel;          // classes 2 to 4
    int FailurePending;                   // classes 3, 4
    HeldPieceState HeldPiece;             // classes 1, 2

    // Facts of the current call, set by the skeleton before any hook runs.
    int forcedGiveUp;  // ForcedGiveUp (class 2) / PointsExhausted (classes 3, 4); 0 each call
    int k;             // the class, 1 to 4
    std::uint16_t step;
    std::uint16_t mode;
    int pointerX;  // (0, 0) when the pointer is not read this frame
    int pointerY;
    int cellRow;  // the cell under the pointer, or NoCellUnder
    int cellCol;
    bool buttonDown;     // the left button, read once per frame
    bool clearRecorded;  // the clear record ran this frame (help and key list not drawn)
    bool saveFailed;     // a failure record could not save: the frame returns RunnerSaveFailed
};

using RunnerHook = void (*)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources);
using RunnerCellHook = void (*)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources,
                                int row, int col);
using RunnerTest = bool (*)(RunnerFrame& frame, ProgressRecord& record);

// What a class supplies, in the order the frame calls it.
struct RunnerClass {
    int k = 0;  // 1 to 4
    // First call only, when the clear mask is taken (class 1: its SubGameKind).
    RunnerHook firstUse = nullptr;
    // First call only, after StageBoard and ClearTable are copied from the record.
    RunnerHook firstCall = nullptr;
    // Extra condition of the introduction arming (class 4: no command registered).
    RunnerTest introAllowed = nullptr;
    // Stage start: fill StageBoard with the stage's template and what else changes the
    // board (class 1: the start score); boardBytes is written from it afterwards.
    RunnerHook stageTemplate = nullptr;
    // Stage start, last: the other extras; RunnerContinue, or RunnerSaveFailed when a
    // save failed (class 1).
    int (*stageStartExtras)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources) = nullptr;
    // Every frame that is no stage start, right after the dispatch (class 3: renumbering).
    RunnerHook afterStageDispatch = nullptr;
    // Right before the pointer is read (class 4: template choice and ring).
    RunnerHook beforePointer = nullptr;
    // Taking PendingClear into the mask (class 1: AnsweredRight cleared).
    RunnerHook pendingClearTaken = nullptr;
    // Cell loop: draws cell (row, col).
    RunnerCellHook drawCell = nullptr;
    // Whether the hover mark is drawn this frame (class 1: none in one sub-game).
    RunnerTest hoverShown = nullptr;
    // The cell under the pointer, after its hover mark (classes 3, 4: their press latch).
    RunnerCellHook atPointer = nullptr;
    // Classes 1, 2: may the piece in (row, col) be picked up (the cell holds a piece).
    bool (*mayPickUp)(RunnerFrame& frame, ProgressRecord& record, int row, int col) = nullptr;
    // Classes 1, 2: the held piece drawn at the cell under the pointer.
    RunnerCellHook drawHeldPiece = nullptr;
    // Classes 1, 2: the move rule on release over (row, col).
    RunnerCellHook moveOnRelease = nullptr;
    // After the cell loop: what the class draws over the board (classes 3, 4 also end
    // their own press here).
    RunnerHook overBoard = nullptr;
    // The class's judging and its board-area texts.
    RunnerHook judge = nullptr;
    // Class 2: a message of its own (comet warning, tilt, landing, comet failure) holds the
    // right column this frame, so no clear record runs; rightColumnHelp draws it.
    RunnerTest rightColumnTaken = nullptr;
    // The class's right-column help (frames without a clear record); false replaces the
    // standard block (right column, key list, step texts) by the class's own message.
    bool (*rightColumnHelp)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources) = nullptr;
    // The class's own condition of the step texts (class 1: no right answer since the clear).
    RunnerTest stepTextsAllowed = nullptr;
    // After the key list and the step texts: the class's own lines at the bottom left.
    RunnerHook lowerLeft = nullptr;
    // Clear record, after the mask bits are counted (n) and, in classes 2 to 4,
    // ClearsAtLevel and packedClears are written.
    void (*clearExtras)(RunnerFrame& frame, ProgressRecord& record, int n) = nullptr;
    // Right after the header lines, before the frame boxes (class 2: its comet lecture).
    RunnerHook afterHud = nullptr;
    // Celebration display: the decoration of the cleared cell (classes 3, 4), v = frames left.
    void (*celebrationDecor)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources,
                             int v) = nullptr;
    // Class 2: while true the introduction draws nothing and takes no key.
    RunnerTest introSuppressed = nullptr;
    // Classes 3, 4: the bonus unit of the points stock (class 3's tile bonus).
    RunnerTest pointsBonus = nullptr;
    // Classes 3, 4, failure display: the class's reason lines; marked is the blink phase
    // in which the marker and its lines show.
    void (*failureLines)(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources,
                         bool marked) = nullptr;
    // Classes 3, 4: the failure display has just ended; the class drops its drag.
    RunnerHook failureOver = nullptr;
    // An exit key is held at the exit keys step, before the wait (class 4: play reset).
    RunnerHook exitKeyExtras = nullptr;
    // Exit block: called with the chosen result right before it is returned.
    void (*exitExtras)(RunnerFrame& frame, ProgressRecord& record, int result) = nullptr;
};

// Runs one frame of a runner and returns its RunnerResult.
int StageRunnerFrame(RunnerFrame& frame, const RunnerClass& cls, ProgressRecord& record,
                     ScreenResources& resources, std::uint16_t step, std::uint16_t mode);

// For the pendingClearTaken hook of classes 1, 3 and 4: a clear whose bit is already set
// (eight clears at this level, or a mask from a damaged file) would change nothing, so no
// clear would be recorded and the stage could never be won; this records it all the same.
void RecordRepeatedClear(RunnerFrame& frame);

// Q, G or any of F1 to F4 is held: the keys that leave a runner.
bool ExitKeyHeld();

// Board geometry: cell (r, c), r and c in 0 to 8.
inline int CellLeft(int col) { return 20 + 40 * col; }
inline int CellTop(int row) { return 100 + 40 * row; }
inline int CellCentreX(int col) { return 41 + 40 * col; }
inline int CellCentreY(int row) { return 121 + 40 * row; }
// The cell under the pointer: false (row, col untouched) over no cell.
bool CellUnderPointer(int x, int y, int& row, int& col);
// A picture centred on the cell, unscaled and opaque.
void DrawCellPicture(int row, int col, int handle);
// The empty-cell look of classes 1 and 2.
void DrawEmptyCell(int row, int col);
// The hover mark: pink in classes 1 and 2, white in classes 3 and 4.
void DrawHoverMark(int row, int col, int k);
// The board, header, info and panel boxes.
void DrawFrameBoxes();

