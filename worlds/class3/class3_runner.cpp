// たいるinたいる: the player presses the start tile and drags a route of exactly TP steps
// over hidden colour tiles to the treasure box; each step must share a colour with the
// one before. The hot spring, the windows and, in the boss stage, the boss who follows
// the drag end an attempt at once.
#include <cstring>

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/board_symmetry.h"
#include "worlds/class3/class3_runner.h"
#include "worlds/class3/class3_texts.h"
#include "worlds/class3/class3_tiles.h"
#include "worlds/points_failures.h"
#include "worlds/runner_texts_table.h"
#include "worlds/stage_runner_frame.h"
#include "worlds/stage_runners.h"

namespace {

constexpr int OwnClass = 3;
constexpr int OwnIndex = OwnClass - 1;
constexpr int SleepCounterTop = 100;
constexpr int RouteEntries = 13;
// The start tile's renumbering: clears at this level plus one, eight in the boss stage;
// nine (the RGBY area) once all eight treasures are found.
constexpr int BossTileNumber = 8;
constexpr int FoundAllTileNumber = 9;

// Failure reasons of this class.
constexpr int FailNoCommonColour = 1;
constexpr int FailVisited = 2;
constexpr int FailRgbyExit = 3;
constexpr int FailWrongCount = 4;
constexpr int FailBossCell = 6;
constexpr int FailHotSpring = 7;
constexpr int FailWindow = 8;

// The route being dragged: entry 0 is the start tile, entries 1 to step the counted cells.
struct TileRoute {
    int cols[RouteEntries];
    int rows[RouteEntries];
    int step;
};

struct Class3State {
    RunnerFrame frame{};
    std::uint16_t HeldTile = 0;  // the start tile's value while a route is dragged
    int PressActive = 0;         // the button went down on the board and is not up yet
    TileRoute route{{-1}, {-1}, 0};
    BoardCell DragCell{0, 0};
    BoardCell RevealCross[5]{};
    // The tile bonus; it survives a restart only through a manual save (F3).
    int BonusFlag = 0;
    BoardCell ClearCell{0, 0};
    int SymmetryNumber = 0;
    BoardCell BossPosition = HotSpring;
    int SleepCounter = 0;
    // This frame's release on the treasure box was already charged as a failure.
    bool releaseFailed = false;
};

Class3State& State()
{
    static Class3State state;
    return state;
}

int Cell(const RunnerFrame& frame, int row, int col) { return frame.StageBoard[9 * row + col]; }
int Cell(const RunnerFrame& frame, BoardCell cell) { return Cell(frame, cell.row, cell.col); }
bool Same(BoardCell a, BoardCell b) { return a.row == b.row && a.col == b.col; }

bool TileHeld() { return State().HeldTile != 0; }
int HeldTp() { return State().HeldTile - StartTileTpOffset; }
BoardCell RouteEntry(int i) { return {State().route.rows[i], State().route.cols[i]}; }

bool BossStage(const RunnerFrame& frame) { return frame.step == StepBoss; }

void DropBonus(ProgressRecord& record)
{
    State().BonusFlag = 0;
    record.packedState = WithPackedField(record.packedState, OwnClass, 0);
}

void EndDrag()
{
    Class3State& s = State();
    s.route.cols[0] = -1;
    s.route.rows[0] = -1;
    s.route.step = 0;
    s.HeldTile = 0;
    s.PressActive = 0;
}

// The start tile shows TP 4 + clears at this level, and TP 11 in the boss stage.
void RenumberStartTiles(RunnerFrame& frame, const ProgressRecord& record)
{
    int n = BossStage(frame) ? BossTileNumber : record.clearCount[OwnIndex] + 1;
    // A count past eight comes only from a damaged file; it must not turn the start tile
    // into a treasure box.
    if (n > FoundAllTileNumber) n = FoundAllTileNumber;
    for (std::uint8_t& cell : frame.StageBoard)
        if (IsStartTile(cell)) cell = static_cast<std::uint8_t>(StartTileMin - 1 + n);
}

// A board can be played when every cell holds a tile of this class, one treasure box
// lies on it and one start tile, unless all eight treasures are found and the start tile
// has become part of the RGBY area.
bool BoardPlayable(const RunnerFrame& frame, const ProgressRecord& record)
{
    int treasures = 0;
    int starts = 0;
    for (std::uint8_t cell : frame.StageBoard) {
        if (!IsTileValue(cell)) return false;
        treasures += cell == TreasureBox;
        starts += IsStartTile(cell);
    }
    return treasures == 1 && (starts == 1 || (starts == 0 && record.clearCount[OwnIndex] >= 8));
}

void LayTemplate(RunnerFrame& frame)
{
    std::memcpy(frame.StageBoard, BossStage(frame) ? BossTileTemplate : NormalTileTemplate, BoardCells);
}

void FirstCall(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    State().BonusFlag = PackedField(record.packedState, OwnClass);
    // A damaged board would draw and count bytes that are no tile: lay the stage afresh.
    if (!BoardPlayable(frame, record)) LayTemplate(frame);
}

void StageTemplate(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    LayTemplate(frame);
    State().BossPosition = HotSpring;
}

void RewriteStartTiles(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    RenumberStartTiles(frame, record);
}

void StepSleepCounter(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    int& counter = State().SleepCounter;
    counter = counter == 0 ? SleepCounterTop : counter - 1;
}

bool InRevealCross(int row, int col)
{
    for (const BoardCell& cell : State().RevealCross)
        if (cell.row == row && cell.col == col) return true;
    return false;
}

void WorkOutRevealCross(BoardCell drag)
{
    BoardCell* cross = State().RevealCross;
    cross[0] = drag;
    cross[1] = drag.col > 0 ? BoardCell{drag.row, drag.col - 1} : drag;
    cross[2] = drag.row > 0 ? BoardCell{drag.row - 1, drag.col} : drag;
    cross[3] = drag.col < 8 ? BoardCell{drag.row, drag.col + 1} : drag;
    cross[4] = drag.row < 8 ? BoardCell{drag.row + 1, drag.col} : drag;
}

void DrawFaceDown(int row, int col, const ScreenResources& resources)
{
    DrawCellPicture(row, col, resources.graphBox4);
    if (IsHotSpring(row, col))
        DrawCellPicture(row, col, resources.graphBox6);
    else if (IsWindow(row, col))
        DrawCellPicture(row, col, resources.graphBox12);
    else if (IsWall(row, col))
        DrawCellPicture(row, col, resources.graphBox9);
}

void DrawStartTile(int value, int row, int col, const ScreenResources& resources)
{
    const Class3State& s = State();
    const int x = CellLeft(col) + 3;
    const int y = CellTop(row) + 6;
    DrawCellPicture(row, col, resources.graphBox3);
    if (TileHeld() && Same(RouteEntry(0), {row, col})) {
        const int green = GetColor(0, 255, 0);
        DrawFormatString(x, y, green, " %d/", s.route.step);
        DrawFormatString(x + 1, y + 1, green, " %d/", s.route.step);
        DrawFormatString(x, y + 17, GetColor(255, 0, 0), "TP%d", value - StartTileTpOffset);
    } else {
        DrawFormatString(x, y, GetColor(255, 0, 0), "TP%d", value - StartTileTpOffset);
    }
}

void DrawTileCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    const Class3State& s = State();
    const int value = Cell(frame, row, col);
    if (!IsTileValue(value)) return;
    if (BossStage(frame) && TileHeld() && Same(s.BossPosition, {row, col}) && value != TreasureBox) {
        DrawBoss(s.BossPosition, record.level, resources);
        return;
    }
    if (IsStartTile(value)) {
        DrawStartTile(value, row, col, resources);
        return;
    }
    if (!TileHeld() || !InRevealCross(row, col)) {
        DrawFaceDown(row, col, resources);
        return;
    }
    if (value == TreasureBox) {
        DrawCellPicture(row, col, resources.graphBox8);
        return;
    }
    DrawTileFace(value == RgbyTile ? ColourTileMax : value, row, col, record.level, frame.step, resources);
    DrawHoverMark(row, col, OwnClass);
}

// The first hover of a stage from step 2 on turns the template under a new symmetry.
void TurnBoard(RunnerFrame& frame, ProgressRecord& record)
{
    Class3State& s = State();
    if (s.SymmetryNumber != 0 || frame.TimedMessage.frames != 0 || frame.ClearCelebration != 0 ||
        frame.step < 2 || BossStage(frame))
        return;
    s.SymmetryNumber = DrawSymmetryNumber();
    for (int i = 0; i < BoardRows; ++i)
        for (int j = 0; j < BoardCols; ++j) {
            const BoardCell to = SymmetryMap(s.SymmetryNumber, i, j);
            frame.StageBoard[9 * to.row + to.col] = NormalTileTemplate[9 * i + j];
        }
    // The start tile takes its TP at once: a press in this very frame must not pick up
    // the template's TP 4.
    RenumberStartTiles(frame, record);
}

// Records a failure at the drag cell; false when the save failed and the frame must end.
bool Fail(RunnerFrame& frame, ProgressRecord& record, BoardCell at, int reason, bool instantOut)
{
    return FailRecord(frame, record, at.row, at.col, reason, instantOut) == 0;
}

// The counted steps: the RGBY area and the treasure box never count, a step back onto the
// cell before shortens the route.
void CountStep(RunnerFrame& frame, ProgressRecord& record, BoardCell now, int n)
{
    TileRoute& route = State().route;
    if (Same(now, RouteEntry(route.step)) || n == RgbyTile || n == TreasureBox) return;
    bool seen = false;
    for (int i = 0; i <= route.step; ++i) seen = seen || Same(now, RouteEntry(i));
    if (route.step >= HeldTp() && !seen) {
        Fail(frame, record, now, FailWrongCount, false);
    } else if (route.step > 0 && Same(now, RouteEntry(route.step - 1))) {
        --route.step;
    } else if (seen) {
        Fail(frame, record, now, FailVisited, false);
    } else {
        ++route.step;
        route.rows[route.step] = now.row;
        route.cols[route.step] = now.col;
    }
}

void TileMoveTest(RunnerFrame& frame, ProgressRecord& record, const ScreenResources& resources, int row, int col)
{
    Class3State& s = State();
    const BoardCell prev = s.DragCell;
    const BoardCell now{row, col};
    s.DragCell = now;
    WorkOutRevealCross(now);
    const int n = Cell(frame, now);
    if (n == BonusTile) s.BonusFlag = 1;
    if (BossStage(frame)) {
        s.BossPosition = BossStep(s.BossPosition, col, row);
        if (Cell(frame, s.BossPosition) != TreasureBox) DrawBoss(s.BossPosition, record.level, resources);
    }

    // Standing on the start tile before the first step is no move: the boss that stopped
    // beside the last drag may stand there, and every route begins on that tile.
    const bool onStartTile = s.route.step == 0 && Same(now, RouteEntry(0));
    // A release already charged on the treasure box is the one failure of this frame.
    if (!s.releaseFailed && !onStartTile) {
        const int p = Cell(frame, prev);
        if (p <= ColourTileMax && n <= ColourTileMax && (p & n) == 0) {
            if (!Fail(frame, record, now, FailNoCommonColour, false)) return;
        } else if (p == RgbyTile && n != RgbyTile && !Same(now, RouteEntry(s.route.step))) {
            if (!Fail(frame, record, now, FailRgbyExit, false)) return;
        } else if (BossStage(frame) && Same(now, s.BossPosition) && n != TreasureBox) {
            if (!Fail(frame, record, now, FailBossCell, true)) return;
        } else if (IsHotSpring(row, col) && Same(s.BossPosition, HotSpring)) {
            if (!Fail(frame, record, now, FailHotSpring, true)) return;
        } else if (IsWindow(row, col)) {
            if (!Fail(frame, record, now, FailWindow, true)) return;
        } else {
            CountStep(frame, record, now, n);
            if (frame.saveFailed) return;
        }
    }
    if (n == RgbyTile) DrawRgbyLines();
}

void HoverTileCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class3State& s = State();
    TurnBoard(frame, record);
    const int value = Cell(frame, row, col);
    if (frame.buttonDown) {
        if (s.PressActive == 0 && IsStartTile(value)) {
            s.HeldTile = static_cast<std::uint16_t>(value);
            s.route.rows[0] = row;
            s.route.cols[0] = col;
        }
        s.PressActive = 1;
    } else if (s.PressActive && frame.TimedMessage.frames == 0) {
        if (TileHeld() && value == TreasureBox && s.route.step != HeldTp()) {
            // The route stays up, with its count, while the failure shows.
            s.releaseFailed = true;
            if (!Fail(frame, record, {row, col}, FailWrongCount, false)) return;
        } else {
            if (TileHeld() && value == TreasureBox) {
                frame.PendingClear = s.HeldTile;
                s.ClearCell = {row, col};
            }
            EndDrag();
        }
    }
    if (TileHeld()) TileMoveTest(frame, record, resources, row, col);
}

void EndDragOnRelease(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    if (!frame.buttonDown && State().PressActive && frame.TimedMessage.frames == 0) EndDrag();
}

// The boss stage with all eight treasures found would otherwise never be won.
void PendingClearTaken(RunnerFrame& frame, ProgressRecord&, ScreenResources&) { RecordRepeatedClear(frame); }

bool RightColumnHelp(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    const bool quietOrIntro = frame.TimedMessage.frames == 0 || frame.TimedMessage.reason == IntroReason;
    if (!BossStage(frame) && quietOrIntro && frame.ClearCelebration == 0) DrawSleepingLetters(State().SleepCounter);
    DrawTileRules();
    return true;
}

bool NoPress(RunnerFrame&, ProgressRecord&) { return State().PressActive == 0; }

void LowerLeft(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    if (State().PressActive || frame.TimedMessage.frames != 0 || frame.ClearCelebration != 0) return;
    if (BossStage(frame)) {
        DrawBossHints(record.level);
    } else if (record.clearCount[OwnIndex] == 0) {
        bool classHasClears = false;
        for (int l = 0; l < 4; ++l) classHasClears = classHasClears || frame.ClearTable[OwnIndex][l] != 0;
        DrawTileHints(record.level, classHasClears);
    }
}

void ClearExtras(RunnerFrame&, ProgressRecord& record, int)
{
    DropBonus(record);
    State().SymmetryNumber = 0;
}

void DrawTreasureCelebration(RunnerFrame&, ProgressRecord&, ScreenResources& resources, int v)
{
    const BoardCell cell = State().ClearCell;
    if (v % 10 < 5) {
        DrawCellPicture(cell.row, cell.col, resources.graphBox8);
        return;
    }
    DrawRotaGraph(CellCentreX(cell.col) + 2, CellCentreY(cell.row) - 2, 1.0, 0.0, resources.graphBox8, FALSE);
    const int green = GetColor(0, 255, 0);
    DrawLinesToCell(cell.row, cell.col, green);
    DrawLine(TextRightX, 36, CellLeft(cell.col), CellTop(cell.row), green);
    DrawLine(TextRightX, 36, CellLeft(cell.col) + 39, CellTop(cell.row) + 39, green);
}

bool Bonus(RunnerFrame&, ProgressRecord&) { return State().BonusFlag != 0; }

void FailureLines(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, bool marked)
{
    const int reason = frame.TimedMessage.reason;
    DrawFailureReason(reason);
    if (marked && (reason == FailNoCommonColour || reason == FailRgbyExit)) {
        const BoardCell last = RouteEntry(State().route.step);
        DrawLinesToCell(last.row, last.col, InkColor(Ink::Yellow));
    }
    if (reason == FailBossCell) {
        DrawBoss(State().BossPosition, record.level, resources);
    } else if (reason == FailHotSpring) {
        DrawCellPicture(HotSpring.row, HotSpring.col, resources.graphBox6);
        DrawHotSpringScream();
    } else if (reason == FailWindow) {
        for (const BoardCell& window : Windows) DrawCellPicture(window.row, window.col, resources.graphBox12);
    }
}

void FailureOver(RunnerFrame&, ProgressRecord&, ScreenResources&) { EndDrag(); }

void ExitExtras(RunnerFrame&, ProgressRecord& record, int result)
{
    if (result == RunnerFailed || result == RunnerForcedGiveUp) {
        DropBonus(record);
    } else if (result == RunnerClassKey && KeyHeld(KEY_INPUT_F3) && !KeyHeld(KEY_INPUT_F1) &&
               !KeyHeld(KEY_INPUT_F2)) {
        record.packedState = WithPackedField(record.packedState, OwnClass, State().BonusFlag);
    }
}

const RunnerClass Class3 = {
    .k = OwnClass,
    .firstCall = FirstCall,
    .stageTemplate = StageTemplate,
    .afterStageDispatch = RewriteStartTiles,
    .beforePointer = StepSleepCounter,
    .pendingClearTaken = PendingClearTaken,
    .drawCell = DrawTileCell,
    .atPointer = HoverTileCell,
    .overBoard = EndDragOnRelease,
    .rightColumnHelp = RightColumnHelp,
    .stepTextsAllowed = NoPress,
    .lowerLeft = LowerLeft,
    .clearExtras = ClearExtras,
    .celebrationDecor = DrawTreasureCelebration,
    .pointsBonus = Bonus,
    .failureLines = FailureLines,
    .failureOver = FailureOver,
    .exitExtras = ExitExtras,
};

}  // namespace

int Class3StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    State().releaseFailed = false;
    return StageRunnerFrame(State().frame, Class3, record, resources, step, mode);
}

Class3RunnerView CurrentClass3Runner()
{
    const Class3State& s = State();
    return {s.frame, s.SymmetryNumber, s.BossPosition, s.HeldTile != 0};
}
