// 123てんとりぃ, the practice class: one short sub-game per stage, answered question after
// question until the score cell in the centre reaches 123 points.
#include "worlds/class1/class1_runner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/class1/class1_help.h"
#include "worlds/class1/subgames.h"
#include "worlds/stage_runner_frame.h"

const std::uint8_t Class1Templates[SubGameKinds][81] = {
    {
        // カードしぃそぅ: the card board with the score in the centre.
        1,  2,  3,  4,  0,  25, 22, 18, 14,  //
        5,  6,  7,  8,  53, 26, 23, 19, 15,  //
        9,  10, 11, 53, 53, 53, 24, 20, 16,  //
        12, 13, 53, 53, 53, 53, 53, 21, 17,  //
        0,  53, 53, 53, 54, 53, 53, 53, 0,   //
        30, 34, 53, 53, 53, 53, 53, 52, 51,  //
        29, 33, 37, 53, 53, 53, 50, 49, 48,  //
        28, 32, 36, 39, 53, 47, 46, 45, 44,  //
        27, 31, 35, 38, 0,  43, 42, 41, 40,  //
    },
    {
        // どこさがすン: treasure, 〇, × and key on their home cells.
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  54, 0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        0,  0, 0, 0,  0,  0,  0, 0, 0,   //
        57, 0, 0, 55, 0,  56, 0, 0, 58,  //
    },
    {
        // どことおるン: blocks everywhere but the gap above the centre.
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 0,  1, 1, 1, 1,  //
        1, 1, 1, 1, 54, 1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  1, 1, 1, 1,  //
    },
    {
        // まねまねタイル: the two pattern labels; the set-up fills the tiles.
        10, 53, 53, 53, 53, 11, 53, 53, 53,  //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  54, 0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    },
    {
        // hexでポンポン: digit tiles 0 to 8 on top, 9 to F below between the answer cells.
        54, 55, 56, 57, 58, 59, 60, 61, 62,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 54, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        0,  63, 64, 65, 66, 67, 68, 69, 0,   //
    },
    {
        // ほしとりぃ: the four star paths and the white circle.
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        1,  2,  3,  4,  1,  53, 1,  53, 1,   //
        8,  7,  6,  5,  53, 53, 53, 3,  2,   //
        9,  10, 11, 12, 53, 3,  2,  4,  5,   //
        53, 15, 14, 13, 54, 53, 53, 7,  6,   //
        55, 16, 53, 53, 2,  4,  53, 8,  53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
        53, 53, 53, 53, 53, 53, 53, 53, 53,  //
    },
};

int NextSubGameKind(int kind, std::uint16_t step)
{
    if (step == StepBoss) return KindHex;
    switch (kind) {
    case KindCards: return KindSearch;
    case KindSearch: return KindRoute;
    case KindRoute: return KindTiles;
    case KindTiles: return KindStars;
    case KindStars: return KindCards;
    case KindHex: return KindSearch;
    default: return kind;
    }
}

int Class1StartPoints(const int clearTable[4][4], std::uint32_t level)
{
    if (level > 3) return 0;
    int points = 0;
    for (int b = 0; b < 4; ++b)
        points += std::popcount(static_cast<unsigned>(clearTable[b][level] & 0xFF)) << b;
    return points;
}

int ScoreAfterAnswer(int scoreCell, bool right, int comboCount, int basePoints, std::uint32_t level)
{
    int cell = scoreCell;
    if (right) {
        cell += level <= 2 ? 2 * comboCount + basePoints - 2 : comboCount - 1;
    } else if (level == 1) {
        if (cell >= ScoreBase + basePoints) cell -= basePoints;
    } else if (level >= 2) {
        cell = ScoreBase;
    }
    // The cell is one byte of the board.
    return std::clamp(cell, 0, 255);
}

namespace {

// What the runner itself needs to know of each kind.
struct KindRules {
    int basePoints;     // B
    bool showsCrosses;  // "××" on a wrong answer
    int rightMarkY;     // where "〇〇" stands
    bool indexTest;     // a new question must also change (ScoreCell + (q & 15)) mod 7
    bool hoverShown;
};

constexpr KindRules Rules[SubGameKinds] = {
    {8, false, 263, true, true},   // cards
    {4, true, 263, true, true},    // search
    {16, true, 263, false, true},  // route
    {1, true, 243, false, true},   // tiles
    {8, false, 263, true, true},   // hex
    {1, true, 263, true, false},   // stars
};

constexpr int ClearScoreCell = ScoreBase + ClearPoints;

// With 80 ms between tries a clock second can hold at most 13 of them; more means the
// waits return at once, which they do only once the window is closed.
constexpr int MaxTriesPerSecond = 1000 / FrameWaitMs + 1;

struct Class1Statics {
    RunnerFrame frame{};
    Class1State state{KindCards, 0, 256, 8, 0, 0, 0, 0, 0};
    ScreenResources* resources = nullptr;  // lent by the current call
};

Class1Statics& Statics()
{
    static Class1Statics statics;
    return statics;
}

const Class1SubGame& Game(int kind)
{
    static const Class1SubGame* const games[SubGameKinds] = {&CardsGame,  &SearchGame, &RouteGame,
                                                             &TilesGame,  &HexGame,    &StarsGame};
    return *games[kind];
}

Class1Turn TurnOf(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources)
{
    return {frame, record, resources, Statics().state};
}

int Kind() { return Statics().state.SubGameKind; }

int Green() { return GetColor(0, 255, 0); }
int White() { return GetColor(255, 255, 255); }

void FirstUse(RunnerFrame&, ProgressRecord& record, ScreenResources&)
{
    // A nibble beyond the six kinds comes only from a damaged file; such a stage could
    // never be judged nor rotated, so it plays as the card seesaw it looks like.
    const int kind = record.packedState & 0xF;
    Statics().state.SubGameKind = kind < SubGameKinds ? kind : KindCards;
}

void FirstCall(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    const Class1SubGame& game = Game(Kind());
    // Points never go below 0, so a centre under 54 is as damaged as a wrong piece: left
    // there, it would be an empty cell the kinds move pieces onto.
    const bool centreSound = frame.StageBoard[ScoreCellIndex] >= ScoreBase;
    if (!centreSound || (game.boardSound && !game.boardSound(turn))) {
        const std::uint8_t score = std::max<std::uint8_t>(frame.StageBoard[ScoreCellIndex], ScoreBase);
        std::memcpy(frame.StageBoard, Class1Templates[Kind()], BoardCells);
        frame.StageBoard[ScoreCellIndex] = score;
    }
    if (game.firstCall) game.firstCall(turn);
}

void StageTemplate(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources)
{
    Class1State& state = Statics().state;
    state.SubGameKind = NextSubGameKind(state.SubGameKind, frame.step);
    // An answer left waiting by the stage before belongs to its board, not to this one.
    state.JudgePending = 0;
    state.AnswerValue = 0;
    std::memcpy(frame.StageBoard, Class1Templates[state.SubGameKind], BoardCells);
    Class1Turn turn = TurnOf(frame, record, resources);
    if (Game(state.SubGameKind).stageStart) Game(state.SubGameKind).stageStart(turn);
}

int StageStartExtras(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    Class1State& state = Statics().state;
    // The start points read the clear table just reloaded from the record.
    frame.StageBoard[ScoreCellIndex] =
        static_cast<std::uint8_t>(ScoreBase + Class1StartPoints(frame.ClearTable, record.level));
    std::memcpy(record.boardBytes, frame.StageBoard, BoardCells);
    record.packedState = WithPackedField(record.packedState, 1, state.SubGameKind);
    if (SaveProgress(record) != ScreenContinue) return RunnerSaveFailed;
    state.QuestionValue = 0;
    state.ComboCount = 0;
    return RunnerContinue;
}

void FrameStart(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    Statics().state.AnswerValue = 0;
    Statics().state.StarFlags = 0;
}

void PendingClearTaken(RunnerFrame& frame, ProgressRecord&, ScreenResources&)
{
    Statics().state.AnsweredRight = 0;
    // Past eight clears the stage would otherwise stay stuck at 123 points.
    RecordRepeatedClear(frame);
}

void DrawCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    const Class1SubGame& game = Game(Kind());
    if (IsScoreCell(row, col)) {
        DrawCellPicture(row, col, resources.graphBox13);
        return;
    }
    if (game.drawCell) game.drawCell(turn, row, col);
    // The cell under the pointer gets its labels after its press, release and held piece.
    const bool atPointer = row == frame.cellRow && col == frame.cellCol;
    if (!atPointer && game.drawLabels) game.drawLabels(turn, row, col);
}

bool HoverShown(RunnerFrame&, ProgressRecord&) { return Rules[Kind()].hoverShown; }

bool MayPickUp(RunnerFrame& frame, ProgressRecord& record, int row, int col)
{
    const Class1SubGame& game = Game(Kind());
    if (!game.mayPickUp) return true;
    Class1Turn turn = TurnOf(frame, record, *Statics().resources);
    return game.mayPickUp(turn, row, col);
}

void Release(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    if (Game(Kind()).release) Game(Kind()).release(turn, row, col);
    frame.HeldPiece.value = 0;
}

void AtPointer(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    if (IsScoreCell(row, col) || (frame.buttonDown && frame.HeldPiece.value != 0)) return;
    Class1Turn turn = TurnOf(frame, record, resources);
    if (Game(Kind()).drawLabels) Game(Kind()).drawLabels(turn, row, col);
}

void DrawHeld(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    const Class1SubGame& game = Game(Kind());
    if (game.drawHeld) game.drawHeld(turn, row, col);
    if (!IsScoreCell(row, col) && game.drawLabels) game.drawLabels(turn, row, col);
}

void OverBoard(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    if (Game(Kind()).overBoard) Game(Kind()).overBoard(turn);
}

// Waits before the next try of a draw; false once the window is closed.
bool WaitBeforeNextTry(int& triesThisSecond, int& lastSecond, const DATEDATA& now)
{
    const int second = now.Min * 60 + now.Sec;
    triesThisSecond = second == lastSecond ? triesThisSecond + 1 : 1;
    lastSecond = second;
    if (triesThisSecond > MaxTriesPerSecond) return false;
    WaitTimer(FrameWaitMs);
    return true;
}

// Seeds from the clock before every try, so a draw in the same second repeats the last q
// and is turned down: a new question comes with a new second. False when the window was
// closed before a question was found.
bool DrawQuestion(Class1Turn& turn)
{
    Class1State& state = turn.state;
    const Class1SubGame& game = Game(state.SubGameKind);
    const KindRules& rules = Rules[state.SubGameKind];
    int triesThisSecond = 0;
    int lastSecond = -1;
    for (;;) {
        DATEDATA now{};
        GetDateTime(&now);
        SRand(now.Min * 60 + now.Sec);
        const int q = GetRand(255);
        state.QuestionValue = q;
        const bool rejected = q == 0 || q == state.LastQuestionValue ||
                              (rules.indexTest && QuestionIndex(turn.frame, q) == state.LastQuestionIndex) ||
                              (game.drawFits && !game.drawFits(turn, q));
        if (rejected) {
            if (!WaitBeforeNextTry(triesThisSecond, lastSecond, now)) {
                state.QuestionValue = 0;
                return false;
            }
            continue;
        }
        state.LastQuestionValue = q;
        state.LastQuestionIndex = QuestionIndex(turn.frame, q);
        if (!game.drawAccepted || !game.drawAccepted(turn, q)) return true;
    }
}

void JudgeStep(Class1Turn& turn)
{
    RunnerFrame& frame = turn.frame;
    Class1State& state = turn.state;
    const Class1SubGame& game = Game(state.SubGameKind);
    if (!game.judge) return;
    const int verdict = game.judge(turn);
    if (verdict == JudgeNotYet) return;

    // The first judged answer ends the introduction for good.
    if (frame.TimedMessage.frames != 0 && frame.TimedMessage.reason == IntroReason) frame.TimedMessage.frames = 0;
    state.JudgePending = 0;
    frame.IntroDone = 1;

    const KindRules& rules = Rules[state.SubGameKind];
    const bool right = verdict == JudgeRight;
    if (right) {
        state.AnsweredRight = 1;
        DrawFormatString(183, rules.rightMarkY, Green(), "%s", "〇〇");
        SetFontSize(80);
        DrawFormatString(23, 186, White(), "%s", "ＯＫ～!!");
        DrawFormatString(25, 188, Green(), "%s", "ＯＫ～!!");
        SetFontSize(16);
        if (state.ComboCount < MaxComboCount) ++state.ComboCount;
    } else {
        if (rules.showsCrosses) DrawFormatString(183, 303, Green(), "%s", "××");
        state.ComboCount = 0;
    }
    frame.StageBoard[ScoreCellIndex] = static_cast<std::uint8_t>(ScoreAfterAnswer(
        frame.StageBoard[ScoreCellIndex], right, state.ComboCount, rules.basePoints, turn.record.level));
    if (game.afterJudge) game.afterJudge(turn, right);
    state.QuestionValue = 0;
}

void ScoreDisplay(Class1Turn& turn)
{
    RunnerFrame& frame = turn.frame;
    const Class1State& state = turn.state;
    const int cell = frame.StageBoard[ScoreCellIndex];
    const bool celebrating = CelebrationRunning(frame);
    DrawFormatString(185, 265, Green(), "%d", celebrating ? ClearPoints : cell - ScoreBase);
    DrawFormatString(185, 285, Green(), "%s%d", "/", ClearPoints);
    if (state.SubGameKind != KindTiles && !celebrating && state.ComboCount >= 2)
        DrawFormatString(103, 246, Green(), "%s:%d", "COMBO(OKれんぱつ)", state.ComboCount - 1);
    if (cell >= ClearScoreCell) {
        // The save file keeps clear bits 0 to 7 only: past eight clears the last bit is
        // cleared again.
        const int cleared = std::min<int>(turn.record.clearCount[0], 7);
        frame.PendingClear = static_cast<std::uint16_t>(cleared + 1);
    }
}

void Judge(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources)
{
    Class1Turn turn = TurnOf(frame, record, resources);
    const Class1SubGame& game = Game(Kind());
    const bool skip = game.skipQuestion && game.skipQuestion(turn);
    if (!skip && (turn.state.QuestionValue != 0 || DrawQuestion(turn))) {
        if (!CelebrationRunning(frame) && game.questionText) game.questionText(turn);
        JudgeStep(turn);
        ScoreDisplay(turn);
    }
    if (game.afterScore) game.afterScore(turn);
}

Class1HelpFacts HelpFacts(const RunnerFrame& frame, const ProgressRecord& record)
{
    const Class1State& state = Statics().state;
    bool classHasClears = false;
    for (int l = 0; l < 4; ++l) classHasClears = classHasClears || frame.ClearTable[0][l] != 0;
    Class1HelpFacts facts{};
    facts.kind = state.SubGameKind;
    facts.level = static_cast<int>(std::min<std::uint32_t>(record.level, 4));
    facts.step = frame.step;
    facts.clearCount = record.clearCount[0];
    facts.classHasClears = classHasClears;
    facts.startPoints = Class1StartPoints(frame.ClearTable, record.level);
    facts.answeredRight = state.AnsweredRight;
    facts.introRunning = frame.TimedMessage.frames != 0 && frame.TimedMessage.reason == IntroReason;
    facts.celebrationRunning = CelebrationRunning(frame);
    return facts;
}

bool RightColumnHelp(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    DrawClass1HelpBlock(HelpFacts(frame, record));
    return true;
}

// The bottom-left lines follow the key list, as the right column's help precedes it.
void LowerLeft(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    const Class1HelpFacts facts = HelpFacts(frame, record);
    DrawClass1StepZeroLines(facts);
    DrawClass1ScoringLines(facts);
    DrawClass1AdviceLines(facts);
}

bool StepTextsAllowed(RunnerFrame&, ProgressRecord&) { return Statics().state.AnsweredRight == 0; }

void ClearExtras(RunnerFrame& frame, ProgressRecord& record, int)
{
    // The next stage's points already count the new clear.
    Statics().state.ComboCount = 0;
    frame.StageBoard[ScoreCellIndex] =
        static_cast<std::uint8_t>(ScoreBase + Class1StartPoints(frame.ClearTable, record.level));
}

void ExitExtras(RunnerFrame&, ProgressRecord&, int result)
{
    if (result == RunnerGiveUp) Statics().state.AnsweredRight = 0;
}

const RunnerClass Class1 = {
    .k = 1,
    .firstUse = FirstUse,
    .firstCall = FirstCall,
    .stageTemplate = StageTemplate,
    .stageStartExtras = StageStartExtras,
    .afterStageDispatch = FrameStart,
    .pendingClearTaken = PendingClearTaken,
    .drawCell = DrawCell,
    .hoverShown = HoverShown,
    .atPointer = AtPointer,
    .mayPickUp = MayPickUp,
    .drawHeldPiece = DrawHeld,
    .moveOnRelease = Release,
    .overBoard = OverBoard,
    .judge = Judge,
    .rightColumnHelp = RightColumnHelp,
    .stepTextsAllowed = StepTextsAllowed,
    .lowerLeft = LowerLeft,
    .clearExtras = ClearExtras,
    .exitExtras = ExitExtras,
};

}  // namespace

int Class1StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step, std::uint16_t mode)
{
    Statics().resources = &resources;
    return StageRunnerFrame(Statics().frame, Class1, record, resources, step, mode);
}

const RunnerFrame& Class1RunnerFrame() { return Statics().frame; }
const Class1State& Class1RunnerState() { return Statics().state; }
