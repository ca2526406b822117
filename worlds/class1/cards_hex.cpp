// カードしぃそぅ, exchanging cards until the board's position is the asked one, and
// hexでポンポン, a byte of 〇 and × answered with two hexadecimal digit tiles (also the
// practice class's boss stage).
#include "worlds/class1/cards_hex.h"

#include <cstring>

#include "frame/platform.h"
#include "worlds/class1/subgames.h"

namespace {

int White() { return GetColor(255, 255, 255); }
int Green() { return GetColor(0, 255, 0); }
int Yellow() { return GetColor(255, 242, 0); }
int Red() { return GetColor(255, 0, 0); }

// ---- カードしぃそぅ ----

struct CardQuestion {
    CardPosition target;
    const char* text;
};

// Indexed by QuestionIndex; none of the seven targets is [0,0], so CardsJudge's refusal to judge
// [0,0] never hides a right answer.
constexpr CardQuestion CardQuestions[7] = {
    {{2, 0}, "[2,0]へいどう"},        {{0, 2}, "[0,2]へいどう"},
    {{2, 2}, "[2,2]へいどう"},        {{-2, 2}, "[-2,2]へいどう"},
    {{10, -10}, "[10,-10]へいどう"},  {{-10, 10}, "[-10,10]へいどう"},
    {{-10, -10}, "[-10,-10]へいどう"},
};

// One instance shared by every CardsGame callback through Cards(), kept across frames and stages;
// LastJudgedPosition is the position already judged, or {0,0} once the board has moved away from
// it.
struct CardsStatics {
    CardPosition CurrentPosition{0, 0};     // shown on the frame before
    CardPosition LastJudgedPosition{0, 0};
};

CardsStatics& Cards()
{
    // Function-local static, built on the first call; nothing in this file recreates it.
    static CardsStatics statics;
    return statics;
}

bool CardsBoardSound(Class1Turn& turn) { return CardBoardIsSound(turn.frame.StageBoard); }

void CardsStageStart(Class1Turn&)
{
    // A position reached on the old board and not judged yet is not this stage's answer.
    Cards().LastJudgedPosition = Cards().CurrentPosition;
}

void CardsDrawCell(Class1Turn& turn, int row, int col)
{
    DrawCardCell(turn.frame.StageBoard, row, col, turn.resources.graphBox3);
}

bool CardsMayPickUp(Class1Turn& turn, int row, int col) { return CardMayPickUp(turn.frame.StageBoard, row, col); }

void CardsRelease(Class1Turn& turn, int row, int col)
{
    const HeldPieceState& held = turn.frame.HeldPiece;
    // MoveCard's result is ignored: a refused drop just leaves the board as it was.
    MoveCard(turn.frame.StageBoard, held.row, held.col, row, col);
}

void CardsDrawHeld(Class1Turn& turn, int row, int col)
{
    DrawHeldCard(row, col, turn.frame.HeldPiece.value, 128, true, true);
}

void CardsDrawLabels(Class1Turn& turn, int row, int col)
{
    // Labels go only on card places; DrawCardFace draws nothing for an empty cell because it
    // checks IsCardValue first.
    if (IsWindowCell(row, col) && !IsEscapeCell(row, col)) return;
    DrawCardFace(row, col, CellAt(turn.frame, row, col));
}

void CardsQuestionText(Class1Turn& turn)
{
    // The same QuestionIndex call picks the target in CardsJudge, so the shown text and the judged
    // target come from one index.
    const int i = QuestionIndex(turn.frame, turn.state.QuestionValue);
    DrawFormatString(143, 326, White(), "%s", CardQuestions[i].text);
}

// A new position, reached with the escape cells empty, is judged once, on the frame after
// it was shown; the start position never is.
int CardsJudge(Class1Turn& turn)
{
    const CardsStatics& cards = Cards();
    // Three reasons to wait: the untouched start position, a position already judged (until the
    // board moves away and CardsPositionStep clears LastJudgedPosition), and an exchange still in
    // progress.
    if (cards.CurrentPosition == CardPosition{0, 0} || cards.CurrentPosition == cards.LastJudgedPosition ||
        ExchangeInProgress(turn.frame.StageBoard))
        return JudgeNotYet;
    const int i = QuestionIndex(turn.frame, turn.state.QuestionValue);
    return cards.CurrentPosition == CardQuestions[i].target ? JudgeRight : JudgeWrong;
}

// Recording the judged position makes CardsJudge return JudgeNotYet on the next frames, so one
// position counts once, right or wrong.
void CardsAfterJudge(Class1Turn&, bool) { Cards().LastJudgedPosition = Cards().CurrentPosition; }

void CardsPositionStep(Class1Turn& turn)
{
    CardsStatics& cards = Cards();
    // Mid-exchange the last position is neither recomputed nor shown; only a busy notice appears.
    if (ExchangeInProgress(turn.frame.StageBoard)) {
        DrawFormatString(143, 226, Green(), "[%s]", "そうさちゅう");
        return;
    }
    EvaluateCardPosition(turn.frame.StageBoard, cards.CurrentPosition);
    // Moving off the judged position forgets it, so returning to that position later is judged
    // again. Example: [2,0] judged, then [1,0], then [2,0] again gives a second judgement.
    if (!(cards.CurrentPosition == cards.LastJudgedPosition)) cards.LastJudgedPosition = {0, 0};
    DrawFormatString(103, 226, Green(), "げんざいち[%d,%d]", cards.CurrentPosition.x, cards.CurrentPosition.y);
}

// ---- hexでポンポン ----

constexpr int DigitBase = 54;  // a digit tile holds 54 + its digit
// Equal to DigitBase: a × in the byte row and a 0 digit tile hold the same byte, and only the row
// tells them apart, which is why HexDrawLabels tests the row first.
constexpr int BitClear = 54;   // × in the byte row
constexpr int BitSet = 55;     // 〇 in the byte row
constexpr int ByteRow = 4;
constexpr int AnswerRow = 8;
constexpr int LeftAnswerCol = 0;
constexpr int RightAnswerCol = 8;

// 54 to 69 are digits 0 to F; BitSet 55 falls in this range too, so callers check the cell's place
// before trusting this.
bool IsDigitValue(int value) { return value >= DigitBase && value <= DigitBase + 15; }
// Row 0 holds nine tiles and row 8, columns 1 to 7, seven more: sixteen cells, one per hex digit.
bool IsDigitTileCell(int row, int col) { return row == 0 || (row == AnswerRow && col >= 1 && col <= 7); }
bool IsAnswerCell(int row, int col)
{
    return row == AnswerRow && (col == LeftAnswerCol || col == RightAnswerCol);
}

// Digit tiles in their places, answer cells empty or holding a digit, the byte row 〇 or ×
// (or not laid yet), every other cell but the centre NoCell.
bool HexBoardSound(Class1Turn& turn)
{
    for (int row = 0; row < BoardRows; ++row) {
        for (int col = 0; col < BoardCols; ++col) {
            // The score cell is skipped since its value changes with the points.
            if (IsScoreCell(row, col)) continue;
            const int value = CellAt(turn.frame, row, col);
            const int home = Class1Templates[KindHex][9 * row + col];
            if (IsAnswerCell(row, col)) {
                if (value != EmptyCell && !IsDigitValue(value)) return false;
            } else if (IsDigitTileCell(row, col)) {
                // Tiles must match the KindHex template exactly, because picking one up never
                // moves it.
                if (value != home) return false;
            } else if (row == ByteRow) {
                if (value != BitClear && value != BitSet && value != NoCell) return false;
            } else if (value != NoCell) {
                return false;
            }
        }
    }
    return true;
}

void HexDrawCell(Class1Turn& turn, int row, int col)
{
    const int value = CellAt(turn.frame, row, col);
    // Empty answer cells get the empty-cell picture and NoCell gets nothing; every other value
    // gets the plain box, with its digit or 〇/× added by HexDrawLabels.
    if (value == EmptyCell) DrawEmptyCell(row, col);
    else if (value != NoCell) DrawCellPicture(row, col, turn.resources.graphBox3);
}

// Only tile cells can be picked up; answer cells cannot, so a placed digit stays until the judge
// empties it.
bool HexMayPickUp(Class1Turn&, int row, int col) { return IsDigitTileCell(row, col); }

// A digit tile gives a copy of itself to an empty answer cell; a filled answer cell stays
// as it is until the judge empties it.
void HexRelease(Class1Turn& turn, int row, int col)
{
    const int held = turn.frame.HeldPiece.value;
    // The tile stays where it is: the held value is copied, so the same digit can fill both answer
    // cells.
    if (IsAnswerCell(row, col) && CellAt(turn.frame, row, col) == EmptyCell && IsDigitValue(held))
        CellAt(turn.frame, row, col) = static_cast<std::uint8_t>(held);
}

void HexDrawHeld(Class1Turn& turn, int row, int col)
{
    // Value 0 with no label gives only the grey box and outlines; the digit is then drawn on top
    // in red.
    DrawHeldCard(row, col, 0, 128, false, false);  // the grey box and its pink outlines
    const int held = turn.frame.HeldPiece.value;
    // Example: held 64 prints 64 - 54 = 10 as "A".
    if (IsDigitValue(held)) DrawFormatString(CellLeft(col) + 20, CellTop(row) + 22, Red(), "%X", held - DigitBase);
}

void HexDrawLabels(Class1Turn& turn, int row, int col)
{
    const int value = CellAt(turn.frame, row, col);
    // Rows 0 and 8 hold digit values and the byte row holds 〇 and ×; since BitClear equals
    // DigitBase, the row decides which reading applies.
    if (row == 0 || row == AnswerRow) {
        if (IsDigitValue(value)) DrawFormatString(CellLeft(col) + 5, CellTop(row) + 5, Red(), "%X", value - DigitBase);
    } else if (value == BitSet) {
        DrawCellPicture(row, col, turn.resources.graphBox10);
    } else if (value == BitClear) {
        DrawCellPicture(row, col, turn.resources.graphBox7);
    }
}

// The byte q in row 4: the high nibble left of the centre, the low one right of it, each
// with its bit 3 first.
bool HexDrawAccepted(Class1Turn& turn, int q)
{
    // Example: q = 0xB6 (182) gives high 11 = 1011 and low 6 = 0110; k = 3 writes 〇 to column 0
    // and × to column 5, down to k = 0 at columns 3 and 8, leaving centre column 4 alone.
    const int high = (q >> 4) & 15;
    const int low = q & 15;
    for (int k = 3; k >= 0; --k) {
        CellAt(turn.frame, ByteRow, 3 - k) = (high >> k) & 1 ? BitSet : BitClear;
        CellAt(turn.frame, ByteRow, 8 - k) = (low >> k) & 1 ? BitSet : BitClear;
    }
    return false;
}

struct HexQuestionLine {
    int y;
    // True for the white heading line, false for the yellow explanation lines.
    bool white;
    const char* text;
};

void DrawHexLines(const HexQuestionLine* lines, int count)
{
    for (int n = 0; n < count; ++n)
        DrawFormatString(63, lines[n].y, lines[n].white ? White() : Yellow(), "%s", lines[n].text);
}

void HexQuestionText(Class1Turn& turn)
{
    // The boss stage has its own two-line question, whatever the question index.
    if (turn.frame.step == StepBoss) {
        static const HexQuestionLine boss[] = {
            {366, true, "F0(hex)でANDごに4けたみぎシフト"},
            {386, true, "したものをもとのあたいにORすると?"},
        };
        DrawHexLines(boss, 2);
        return;
    }
    static const HexQuestionLine equal[] = {
        {306, true, "イコールのあたいは?"},
        {326, false, "↑サービスもんだい:(hexにするだけ)"},
        {346, false, "ひだりとみぎのそれぞれで,"},
        {366, false, "[8×?+4×?+2×?+1×?](?は〇:1,×:0)"},
        {386, false, "の0～15を0～9,A～Fにしてかいとう!!"},
    };
    static const HexQuestionLine orQuestion[] = {
        {306, true, "01010101をORすると?"},
        {326, false, "↑サービスもんだい:(ORはかんたん)"},
        {346, false, "みぎのらんのせつめいにあるように"},
        {366, false, "りょうほう0は0,そのたは1にするだけ."},
        {386, false, "あとは[イコール]のもんだいをみて!!"},
    };
    static const HexQuestionLine shiftLeft[] = {{386, true, "1けたひだりシフトすると?"}};
    static const HexQuestionLine xorQuestion[] = {
        {306, true, "10101010とXORすると?"},
        {326, false, "↑サービスもんだい:(XORはかんたん)"},
        {346, false, "みぎのらんのせつめいにあるように"},
        {366, false, "おなじなら0,ちがうなら1にするだけ."},
        {386, false, "あとは[イコール]のもんだいをみて!!"},
    };
    static const HexQuestionLine plusOne[] = {{386, true, "1をたすと?"}};
    static const HexQuestionLine andQuestion[] = {
        {306, true, "10101010でANDすると?"},
        {326, false, "↑サービスもんだい:(ANDはかんたん)"},
        {346, false, "みぎのらんのせつめいにあるように"},
        {366, false, "りょうほう1は1,そのたは0にするだけ."},
        {386, false, "あとは[イコール]のもんだいをみて!!"},
    };
    static const HexQuestionLine shiftRight[] = {{386, true, "3けたみぎシフトごに3でANDすると?"}};
    struct Question {
        const HexQuestionLine* lines;
        int count;
    };
    // The order must match HexAnswer's cases 0 to 6, and each count must match its array's length.
    static const Question questions[7] = {
        {equal, 5}, {orQuestion, 5}, {shiftLeft, 1}, {xorQuestion, 5}, {plusOne, 1}, {andQuestion, 5}, {shiftRight, 1},
    };
    const Question& question = questions[QuestionIndex(turn.frame, turn.state.QuestionValue)];
    DrawHexLines(question.lines, question.count);
}

int HexJudge(Class1Turn& turn)
{
    const int left = CellAt(turn.frame, AnswerRow, LeftAnswerCol);
    const int right = CellAt(turn.frame, AnswerRow, RightAnswerCol);
    // Nothing is judged until both answer cells hold a digit.
    if (left == EmptyCell || right == EmptyCell) return JudgeNotYet;
    const int q = turn.state.QuestionValue;
    const HexDigits answer = HexAnswer(turn.frame.step == StepBoss, QuestionIndex(turn.frame, q), q);
    // The digits are compared one by one, so a wrong left digit alone makes the answer wrong.
    return left - DigitBase == answer.left && right - DigitBase == answer.right ? JudgeRight : JudgeWrong;
}

void HexAfterJudge(Class1Turn& turn, bool)
{
    // Both answer cells are emptied after every judgement, right or wrong, ready for the next
    // answer.
    CellAt(turn.frame, AnswerRow, LeftAnswerCol) = EmptyCell;
    CellAt(turn.frame, AnswerRow, RightAnswerCol) = EmptyCell;
}

}  // namespace

// No range check here: index must be 0 to 6.
CardPosition CardTarget(int index) { return CardQuestions[index].target; }

HexDigits HexAnswer(bool boss, int index, int q)
{
    const int high = (q >> 4) & 15;
    const int low = q & 15;
    // Boss: (q AND F0) shifted right four is the high nibble, and ORing it into q changes only the
    // low nibble. Example q = 0xB6: {11, 6 | 11} = {B, F}.
    if (boss) return {high, low | high};
    switch (index) {
    // Worked on q = 0xB6: the plain byte is {B, 6}.
    case 0: return {high, low};
    // OR with 01010101, one nibble at a time: {11 | 5, 6 | 5} = {F, 7}.
    case 1: return {high | 5, low | 5};
    // Left shift by one within eight bits: bits 3 to 6 become the high digit and bits 0 to 2
    // double into the low one. Example 0xB6: {(182 >> 3) & 15, 6 * 2} = {6, C}, the low byte of
    // 0x16C.
    case 2: return {(q >> 3) & 15, (q & 7) * 2};
    // XOR with 10101010: {11 ^ 10, 6 ^ 10} = {1, C}.
    case 3: return {high ^ 10, low ^ 10};
    // Adding one wraps at 256: q = 255 gives {0, 0}, and 0xB6 gives {B, 7}.
    case 4: return {((q + 1) >> 4) & 15, (q + 1) & 15};
    // AND with 10101010: {11 & 10, 6 & 10} = {A, 2}.
    case 5: return {high & 10, low & 10};
    // Index 6 and any other index: shift right three, then AND 3, so the high digit is 0. Example
    // 0xB6: 22 & 3 = 2, giving {0, 2}.
    default: return {0, (q >> 3) & 3};
    }
}

// CardsGame sets stageStart and afterScore, which HexGame leaves out; HexGame alone sets
// drawAccepted.
const Class1SubGame CardsGame = {
    .boardSound = CardsBoardSound,
    .stageStart = CardsStageStart,
    .drawCell = CardsDrawCell,
    .mayPickUp = CardsMayPickUp,
    .release = CardsRelease,
    .drawHeld = CardsDrawHeld,
    .drawLabels = CardsDrawLabels,
    .questionText = CardsQuestionText,
    .judge = CardsJudge,
    .afterJudge = CardsAfterJudge,
    .afterScore = CardsPositionStep,
};

const Class1SubGame HexGame = {
    .boardSound = HexBoardSound,
    .drawCell = HexDrawCell,
    .mayPickUp = HexMayPickUp,
    .release = HexRelease,
    .drawHeld = HexDrawHeld,
    .drawLabels = HexDrawLabels,
    .drawAccepted = HexDrawAccepted,
    .questionText = HexQuestionText,
    .judge = HexJudge,
    .afterJudge = HexAfterJudge,
};
