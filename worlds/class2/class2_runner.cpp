// そらてんびん: the player exchanges the 52 cards between the four areas and so steers the
// position to eight target stars seen through the window. In steps 2 to 5 a comet may
// force one quick escape across [0,0]; the boss stage asks for every card to be taken off
// through the window without the board tilting 8 or more.
#include <cstdlib>
#include <cstring>

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/card_board.h"
#include "worlds/class2/class2_rules.h"
#include "worlds/class2/class2_runner.h"
#include "worlds/class2/class2_texts.h"
#include "worlds/runner_texts.h"
#include "worlds/stage_runner_frame.h"
#include "worlds/stage_runners.h"

namespace {

constexpr int OwnClass = 2;
constexpr int OwnIndex = OwnClass - 1;
constexpr int FullBoardTotal = 364;
constexpr int HeldCardGrey = 195;
// The rank letter of a hidden rank, after "A23456789XJQK".
constexpr int HiddenRankLetter = 13;

// What holds the right column this frame.
constexpr int ShowRules = 0;
constexpr int ShowCometWarning = 1;
constexpr int ShowCometFailure = 2;
constexpr int ShowTilt = 3;
constexpr int ShowLanding = 4;

// The comet of steps 2 to 5: shown while it waits for its judgement, from where it started.
struct CometEvent {
    int cometShown;
    CardPosition cometStart;
};

struct Class2State {
    RunnerFrame frame;
    std::uint8_t exchangeMoves;  // counted moves of the exchange in progress
    std::uint8_t escapeCount;    // escape cells in use before the last release onto an empty cell
    CardPosition position;       // of the last evaluation
    int BoardTotal = FullBoardTotal;
    CometEvent comet;
    int exchangeWarningBlink;
    int cometWarningBlink;
    // Facts of the current frame.
    bool landing;  // this frame's evaluation found every area empty
    int rightColumn;
};

Class2State& State()
{
    static Class2State state{};
    return state;
}

bool AtCentre(CardPosition p) { return p.x == 0 && p.y == 0; }

// Both warnings blink the same way: on for five frames, off for five.
bool Blink(int& counter)
{
    if (counter >= 100) {
        counter = 0;
        return true;
    }
    ++counter;
    return counter % 10 < 5;
}

int EscapeCellsInUse(const std::uint8_t* board)
{
    int n = 0;
    for (const BoardCell& cell : EscapeCells)
        n += board[9 * cell.row + cell.col] != EmptyCell;
    return n;
}

// The higher the level, the less a card shows: Lv.2 hides its rank, Lv.3 also while it is
// dragged, Lv.4 its suit too. A damaged level reads as the strictest.
void DrawCardFaceByLevel(int row, int col, int value, std::uint32_t level)
{
    if (!IsCardValue(value))
        return;
    const int x = CellLeft(col);
    const int y = CellTop(row);
    if (level == 0)
        DrawFormatString(x + 5, y + 5, CardSuitColor(value), "%c%c", CardSuitLetter(value), CardRankLetter(value));
    else if (level <= 2)
        DrawFormatString(x + 5, y + 5, CardSuitColor(value), "%c%c", CardSuitLetter(value), CardRankLetters[HiddenRankLetter]);
    else
        DrawFormatString(x + 5, y + 5, GetColor(63, 72, 204), "%s", "??");
    if (level >= 2)
        DrawFormatString(x + 20, y + 22, GetColor(HeldCardGrey, HeldCardGrey, HeldCardGrey), "%s", "**");
}

void TakeRecord(RunnerFrame&, ProgressRecord& record, ScreenResources&)
{
    State().exchangeMoves = record.boardBytes[ExchangeMovesIndex];
}

void LayCards(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    std::memcpy(frame.StageBoard, CardTemplate, BoardCells);
}

// A new board starts from its own position, not from where the last one was left: no star
// is reached again at once, and a comet warning left over from an earlier visit is gone.
int NewBoardStarts(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    Class2State& s = State();
    const AreaSums sums = ComputeAreaSums(frame.StageBoard);
    s.position = PositionFromSums(sums);
    s.BoardTotal = sums.topLeft + sums.topRight + sums.bottomLeft + sums.bottomRight;
    s.comet.cometShown = 0;
    return RunnerContinue;
}

// Drawn before the board, so that it is seen only through the window cells.
void DrawSky(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    const Class2State& s = State();
    const int blue = GetColor(0, 162, 232);
    for (int i = 0; i < 8; ++i) {
        const CardPosition star = StarTargets[i];
        const int dx = std::abs(star.x - s.position.x);
        const int dy = std::abs(star.y - s.position.y);
        if (dx == 0 && dy == 0)
            frame.clearMask = static_cast<std::uint16_t>(frame.clearMask | (1u << i));
        const bool reached = (frame.clearMask & (1u << i)) != 0;
        DrawCircle(200 + star.x / 2, 280 - star.y / 2, StarRadius(dx, dy), reached ? blue : GetColor(255, 242, 0),
                   TRUE);
    }
    const int x = 200 + s.position.x;
    const int y = 280 - s.position.y;
    if (frame.step == StepBoss) {
        const int k = s.BoardTotal / 4;
        const int m = (91 - k) / 4 + 2;
        DrawCircle(x, y, 169 - k, blue, TRUE);
        DrawCircle(x, y + 6, m, GetColor(136, 0, 21), TRUE);
        DrawCircle(x, y, m, GetColor(34, 177, 76), TRUE);
    } else if (s.comet.cometShown) {
        DrawCircle(101, 169, 68, GetColor(163, 73, 164), TRUE);
    }
}

void DrawCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    const int value = frame.StageBoard[9 * row + col];
    DrawCardCell(frame.StageBoard, row, col, resources.graphBox3);
    if (row != frame.cellRow || col != frame.cellCol) {
        DrawCardFaceByLevel(row, col, value, record.level);
        return;
    }
    // The hovered card is lit up; its face follows the marks and the dragged card.
    if (IsCardValue(value))
        DrawBox(CellLeft(col), CellTop(row), CellLeft(col) + 39, CellTop(row) + 39, GetColor(255, 255, 255), TRUE);
}

void DrawHoveredFace(RunnerFrame& frame, ProgressRecord& record, ScreenResources&, int row, int col)
{
    if (frame.buttonDown && frame.HeldPiece.value != 0)
        return;
    DrawCardFaceByLevel(row, col, frame.StageBoard[9 * row + col], record.level);
}

bool MayPickUp(RunnerFrame& frame, ProgressRecord&, int row, int col)
{
    return CardMayPickUp(frame.StageBoard, row, col);
}

void DrawDraggedCard(RunnerFrame& frame, ProgressRecord& record, ScreenResources&, int row, int col)
{
    DrawHeldCard(row, col, frame.HeldPiece.value, HeldCardGrey, false, record.level <= 1);
    DrawCardFaceByLevel(row, col, frame.StageBoard[9 * row + col], record.level);
}

void Release(RunnerFrame& frame, ProgressRecord&, ScreenResources&, int row, int col)
{
    Class2State& s = State();
    std::uint8_t* board = frame.StageBoard;
    const HeldPieceState& held = frame.HeldPiece;
    const int target = board[9 * row + col];
    if (target == EmptyCell) {
        s.escapeCount = static_cast<std::uint8_t>(EscapeCellsInUse(board));
        if (!ExchangeMoveAllowed(s.escapeCount, s.exchangeMoves, IsEscapeCell(held.row, held.col)))
            return;
        if (MoveCard(board, held.row, held.col, row, col))
            s.exchangeMoves = CountExchangeMove(s.exchangeMoves, IsEscapeCell(row, col));
    } else if (target == NoCell && frame.step == StepBoss) {
        // The boss stage takes a card off through the window, outside the exchange limit.
        board[9 * held.row + held.col] = EmptyCell;
    }
}

void EvaluatePosition(RunnerFrame& frame, Class2State& s)
{
    if (ExchangeInProgress(frame.StageBoard)) {
        const bool limitReached = s.escapeCount + s.exchangeMoves >= ExchangeMoveLimit;
        DrawClass2ExchangeLines(limitReached && Blink(s.exchangeWarningBlink));
        return;
    }
    s.exchangeMoves = 0;
    const AreaSums sums = ComputeAreaSums(frame.StageBoard);
    s.position = PositionFromSums(sums);
    DrawClass2PositionLines(sums, s.position, frame.ClearsAtLevel);
    if (!AtCentre(s.position)) {
        frame.IntroDone = 1;
        if (frame.TimedMessage.reason == IntroReason)
            frame.TimedMessage.frames = 0;
    }
    s.landing = sums.topLeft == 0 && sums.topRight == 0 && sums.bottomLeft == 0 && sums.bottomRight == 0;
    s.BoardTotal = sums.topLeft + sums.topRight + sums.bottomLeft + sums.bottomRight;
}

void CometRules(RunnerFrame& frame, ProgressRecord& record, Class2State& s)
{
    if (frame.step < 2 || frame.step > 5)
        return;
    int bits = PackedField(record.packedState, OwnClass);
    const CardPosition now = s.position;
    if (CometMayStart(frame.step, now.x, now.y, bits)) {
        bits |= CometActiveBit;
        if (!s.comet.cometShown)
            s.comet.cometStart = now;
        s.comet.cometShown = 1;
    }
    if ((bits & CometActiveBit) && !(now == s.comet.cometStart)) {
        s.comet.cometShown = 0;
        const int verdict = JudgeComet(s.comet.cometStart, now);
        if (verdict == CometSurvived) {
            bits = (bits & ~CometActiveBit) | CometDoneBit;
        } else if (verdict == CometFailed) {
            frame.forcedGiveUp = ForcedComet;
            SetResultWait(OwnIndex, 1);
            DrawCometFailure();
            s.rightColumn = ShowCometFailure;
        }
    }
    record.packedState = WithPackedField(record.packedState, OwnClass, bits);
}

void Judge(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    Class2State& s = State();
    s.landing = false;
    s.rightColumn = ShowRules;
    EvaluatePosition(frame, s);
    CometRules(frame, record, s);
    if (s.rightColumn == ShowCometFailure)
        return;
    if (s.comet.cometShown) {
        s.rightColumn = ShowCometWarning;
    } else if (frame.step == StepBoss) {
        if (TiltFails(s.position.x, s.position.y)) {
            frame.forcedGiveUp = ForcedTilt;
            SetResultWait(OwnIndex, 1);
            s.rightColumn = ShowTilt;
        } else if (s.landing) {
            SetResultWait(OwnIndex, 1);
            if (frame.ClearCelebration == 0)
                frame.ClearCelebration = CelebrationFrames;
            s.rightColumn = ShowLanding;
        }
    }
}

bool RightColumnTaken(RunnerFrame&, ProgressRecord&) { return State().rightColumn != ShowRules; }

bool RightColumnHelp(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    Class2State& s = State();
    switch (s.rightColumn) {
    case ShowCometWarning:
        DrawCometWarning(s.comet.cometStart, Blink(s.cometWarningBlink));
        return true;
    case ShowTilt:
        DrawTiltFailure();
        ClosingLines();
        return false;
    case ShowLanding:
        DrawLandingLine(frame.ClearCelebration % 10 < 5);
        if (frame.ClearCelebration == 1)
            ClosingLines();
        return false;
    case ShowCometFailure:
        return false;
    default:
        DrawClass2RulesPanel(frame.step);
        return true;
    }
}

bool StepTextsAllowed(RunnerFrame& frame, ProgressRecord&)
{
    return !ExchangeInProgress(frame.StageBoard) && !State().comet.cometShown;
}

void LowerLeft(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    if (State().rightColumn != ShowRules || ExchangeInProgress(frame.StageBoard) || frame.TimedMessage.frames != 0 ||
        frame.ClearCelebration != 0)
        return;
    DrawClass2LowerLeftBlock(frame.step, record.level, record.clearCount[OwnIndex], frame.ClearTable[OwnIndex]);
}

void AfterHud(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    if (frame.forcedGiveUp == ForcedComet)
        DrawCometLecture();
}

bool AwayFromStart(RunnerFrame&, ProgressRecord&) { return !AtCentre(State().position); }

void KeepExchange(RunnerFrame&, ProgressRecord& record, int)
{
    record.boardBytes[ExchangeMovesIndex] = State().exchangeMoves;
}

const RunnerClass Class2 = {
    .k = OwnClass,
    .firstCall = TakeRecord,
    .stageTemplate = LayCards,
    .stageStartExtras = NewBoardStarts,
    .beforePointer = DrawSky,
    .drawCell = DrawCell,
    .atPointer = DrawHoveredFace,
    .mayPickUp = MayPickUp,
    .drawHeldPiece = DrawDraggedCard,
    .moveOnRelease = Release,
    .judge = Judge,
    .rightColumnTaken = RightColumnTaken,
    .rightColumnHelp = RightColumnHelp,
    .stepTextsAllowed = StepTextsAllowed,
    .lowerLeft = LowerLeft,
    .afterHud = AfterHud,
    .introSuppressed = AwayFromStart,
    .exitExtras = KeepExchange,
};

}  // namespace

int Class2StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step, std::uint16_t mode)
{
    return StageRunnerFrame(State().frame, Class2, record, resources, step, mode);
}

Class2RunnerView CurrentClass2Runner()
{
    const Class2State& s = State();
    return {s.frame, s.position, s.comet.cometShown != 0, s.comet.cometStart, s.exchangeMoves};
}
