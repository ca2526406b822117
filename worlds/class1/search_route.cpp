// どこさがすン and どことおるン: the search questions with their answers, and the sliding
// route with its key, treasure and hidden blocks.
#include "worlds/class1/search_route.h"

#include <algorithm>

#include "frame/platform.h"
#include "worlds/class1/subgames.h"

namespace {

// The route template leaves this one cell open besides the centre, so a key or treasure drawn onto
// it would sit where a block must slide in.
constexpr int RouteGapIndex = 31;   // (3, 4), the empty cell of a new stage

// Each question states where the key lies from the treasure; the answer is the asked corner
// of the asked region, so the table holds the offsets and the answer is worked out.
constexpr SearchQuestion SearchQuestions[SearchQuestionCount] = {
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "みぎしたかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::BottomRight},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "みぎうえかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::TopRight},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "ひだりしたかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::BottomLeft},
    {{"おたからはカギの7つひだり…", "どちらもさがさないところの", "ひだりうえかどは?"}, 0, 7, SearchRegion::Neither, SearchCorner::TopLeft},
    {{"カギはおたからの5つうえの6つみぎ…", "おたからだけさがすところの", "みぎうえかどは?"}, -5, 6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つうえの6つひだり…", "おたからだけさがすところの", "みぎうえかどは?"}, -5, -6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つしたの6つみぎ…", "おたからだけさがすところの", "みぎうえかどは?"}, 5, 6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つしたの6つひだり…", "おたからだけさがすところの", "みぎうえかどは?"}, 5, -6, SearchRegion::TreasureOnly, SearchCorner::TopRight},
    {{"カギはおたからの5つうえの6つひだり…", "おたからだけさがすところの", "ひだりしたかどは?"}, -5, -6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの5つしたの6つみぎ…", "おたからだけさがすところの", "ひだりしたかどは?"}, 5, 6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの5つしたの6つひだり…", "おたからだけさがすところの", "ひだりしたかどは?"}, 5, -6, SearchRegion::TreasureOnly, SearchCorner::BottomLeft},
    {{"カギはおたからの6つしたの7つみぎ…", "カギだけさがすところの", "ひだりうえかどは?"}, 6, 7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つしたの7つひだり…", "カギだけさがすところの", "ひだりうえかどは?"}, 6, -7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つうえの7つみぎ…", "カギだけさがすところの", "ひだりうえかどは?"}, -6, 7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つうえの7つひだり…", "カギだけさがすところの", "ひだりうえかどは?"}, -6, -7, SearchRegion::KeyOnly, SearchCorner::TopLeft},
    {{"カギはおたからの6つしたの7つひだり…", "カギだけさがすところの", "みぎしたかどは?"}, 6, -7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"カギはおたからの6つうえの7つみぎ…", "カギだけさがすところの", "みぎしたかどは?"}, -6, 7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"カギはおたからの6つうえの7つひだり…", "カギだけさがすところの", "みぎしたかどは?"}, -6, -7, SearchRegion::KeyOnly, SearchCorner::BottomRight},
    {{"おたからはカギのうえ2みぎ3…", "りょうほうさがすところの", "ひだりしたは?"}, 2, -3, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"おたからはカギのうえ2ひだり3…", "りょうほうさがすところの", "みぎしたは?"}, 2, 3, SearchRegion::Both, SearchCorner::BottomRight},
    {{"おたからはカギのした2みぎ3…", "りょうほうさがすところの", "ひだりしたは?"}, -2, -3, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"おたからはカギのした2ひだり3…", "りょうほうさがすところの", "ひだりうえは?"}, -2, 3, SearchRegion::Both, SearchCorner::TopLeft},
    {{"カギはおたからのうえ3みぎ2…", "りょうほうさがすところの", "ひだりしたは?"}, -3, 2, SearchRegion::Both, SearchCorner::BottomLeft},
    {{"カギはおたからのうえ3ひだり2…", "りょうほうさがすところの", "みぎしたは?"}, -3, -2, SearchRegion::Both, SearchCorner::BottomRight},
    {{"カギはおたからのした3みぎ2…", "りょうほうさがすところの", "みぎうえは?"}, 3, 2, SearchRegion::Both, SearchCorner::TopRight},
    {{"カギはおたからのした3ひだり2…", "りょうほうさがすところの", "ひだりしたは?"}, 3, -2, SearchRegion::Both, SearchCorner::BottomLeft},
};

bool OnBoard(int row, int col) { return row >= 0 && row < 9 && col >= 0 && col < 9; }

}  // namespace

const SearchQuestion& SearchQuestionAt(int index) { return SearchQuestions[index]; }

// The same score and q always give the same question, so the question text and the judge agree
// while the score stays put; the judge step changes the score only as it clears the question.
int SearchQuestionIndex(int scoreCellValue, int q) { return (scoreCellValue + q) % SearchQuestionCount; }

// Each cell is tried as the treasure's place (is the key still on the board?) and as the key's
// place (is the treasure?); the region's bounding box gives the corner. Example, offsets 0 and 7:
// the treasure fits only in columns 0 to 1 and the key only in 7 to 8, so Neither is columns 2 to
// 6 on every row, and bottom-right gives row 8, column 6 with SkipMark.
SearchAnswerCell SearchAnswer(int index)
{
    const SearchQuestion& question = SearchQuestions[index];
    // Start past the opposite edges so the first cell in the region sets all four bounds.
    int top = 9, bottom = -1, left = 9, right = -1;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const bool treasureFits = OnBoard(row + question.keyRowOffset, col + question.keyColOffset);
            const bool keyFits = OnBoard(row - question.keyRowOffset, col - question.keyColOffset);
            bool inRegion = false;
            switch (question.region) {
            case SearchRegion::Neither: inRegion = !treasureFits && !keyFits; break;
            case SearchRegion::TreasureOnly: inRegion = treasureFits && !keyFits; break;
            case SearchRegion::KeyOnly: inRegion = keyFits && !treasureFits; break;
            case SearchRegion::Both: inRegion = treasureFits && keyFits; break;
            }
            if (!inRegion)
                continue;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
    }
    // A Neither answer must be given with the skip mark; every other region takes the search mark.
    SearchAnswerCell answer{question.region == SearchRegion::Neither ? SkipMark : SearchMark, 0, 0};
    const bool lower = question.corner == SearchCorner::BottomLeft || question.corner == SearchCorner::BottomRight;
    const bool rightSide = question.corner == SearchCorner::TopRight || question.corner == SearchCorner::BottomRight;
    answer.row = lower ? bottom : top;
    answer.col = rightSide ? right : left;
    return answer;
}

// Each home cell of the template must hold its own piece; any other cell may be empty or hold a
// treasure or key the player has laid out. The centre is left to the runner's own check.
bool SearchBoardIsSound(const std::uint8_t board[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        if (cell == ScoreCellIndex)
            continue;
        const int home = Class1Templates[KindSearch][cell];
        // Any value outside these makes the runner reload the template, keeping only the score.
        if (home != 0 ? board[cell] != home
                      : board[cell] != 0 && board[cell] != TreasurePiece && board[cell] != KeyPiece)
            return false;
    }
    return true;
}

// The board must keep exactly one empty cell outside the centre, since sliding only swaps a piece
// with it and nothing else ever empties a cell.
bool RouteBoardIsSound(const std::uint8_t board[81])
{
    int empty = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (cell == ScoreCellIndex)
            continue;
        switch (board[cell]) {
        case 0: ++empty; break;
        case RouteBlock:
        case HiddenBlock:
        case RouteKey:
        case RouteTreasure: break;
        default: return false;
        }
    }
    return empty == 1;
}

// Both cells must hold a piece that the pair can overwrite, so the single empty cell and the score
// plate are never lost to a question.
bool RouteQuestionFits(const std::uint8_t board[81], int q)
{
    const int treasure = RouteTreasureCell(q);
    const int key = RouteKeyCell(q);
    for (int cell : {treasure, key}) {
        if (cell == RouteGapIndex || cell == ScoreCellIndex || board[cell] == 0)
            return false;
    }
    return true;
}

// The other two corners of the rectangle spanned by treasure and key become hidden blocks.
// Example: treasure at cell 10 (1, 1) and key at 30 (3, 3) hide cells 12 (1, 3) and 28 (3, 1).
void PlaceRoute(std::uint8_t board[81], int q)
{
    const int treasure = RouteTreasureCell(q);
    const int key = RouteKeyCell(q);
    board[treasure] = RouteTreasure;
    board[key] = RouteKey;
    // The centre and the empty cell are left as they are, so the gap count stays one.
    for (int corner : {9 * (treasure / 9) + key % 9, 9 * (key / 9) + treasure % 9}) {
        if (corner != ScoreCellIndex && board[corner] != 0)
            board[corner] = HiddenBlock;
    }
}

// A board restored for the first call has no question placed yet, so any key or treasure left on
// it becomes a plain block before a new pair is laid out.
void ClearSavedRoute(std::uint8_t board[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        if (cell != ScoreCellIndex && (board[cell] == RouteKey || board[cell] == RouteTreasure))
            board[cell] = RouteBlock;
    }
}

// After a wrong answer the key can no longer be slid, but the board still has only blocks and one
// gap.
void BlockRouteKey(std::uint8_t board[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        if (cell != ScoreCellIndex && board[cell] == RouteKey)
            board[cell] = RouteBlock;
    }
}

// Only the four side neighbours count; a diagonal or the same cell is false.
bool CellsAdjacent(int rowA, int colA, int rowB, int colB)
{
    return (rowA == rowB && (colA - colB == 1 || colB - colA == 1)) ||
           (colA == colB && (rowA - rowB == 1 || rowB - rowA == 1));
}

// ---------------------------------------------------------------------------------------
// どこさがすン on the board.

namespace {

// These are the four template cells at row 8, where the piece stays as a source when dragged.
bool IsSearchHome(int row, int col) { return row == 8 && (col == 0 || col == 3 || col == 5 || col == 8); }

// Zero stands for no picture; the callers then draw nothing on the cell.
int SearchPicture(const ScreenResources& resources, int value)
{
    switch (value) {
    case SearchMark: return resources.graphBox10;
    case SkipMark: return resources.graphBox7;
    case TreasurePiece: return resources.graphBox8;
    case KeyPiece: return resources.graphBox14;
    default: return 0;
    }
}

void SearchDrawCell(Class1Turn& turn, int row, int col)
{
    const int picture = SearchPicture(turn.resources, CellAt(turn.frame, row, col));
    if (picture != 0)
        DrawCellPicture(row, col, picture);
}

// A mark is never put on the board: its kind and the cell it was dropped on are kept for the
// judge. Treasure and key are copied onto an empty cell, and their old cell is cleared unless it
// is a home cell.
void SearchRelease(Class1Turn& turn, int row, int col)
{
    HeldPieceState& held = turn.frame.HeldPiece;
    // The score plate may be dragged about but never leaves the centre, whatever its points
    // make it read like.
    const bool moves = !HeldIsScoreCell(turn.frame) && CellAt(turn.frame, row, col) == 0;
    // Any empty cell is accepted as an answer; whether it is the right one is left to the judge.
    if (moves && (held.value == SearchMark || held.value == SkipMark)) {
        turn.state.AnswerValue = held.value;
        held.col = col;
        held.row = row;
        turn.state.JudgePending = 1;
    } else if (moves && (held.value == TreasurePiece || held.value == KeyPiece)) {
        CellAt(turn.frame, row, col) = static_cast<std::uint8_t>(held.value);
        // A home cell keeps its piece, so the player can take as many copies as needed.
        if (!IsSearchHome(held.row, held.col))
            CellAt(turn.frame, held.row, held.col) = 0;
    }
    held.value = 0;
}

// While the score plate is held, nothing is drawn for it here, whatever its value reads as.
void SearchDrawHeld(Class1Turn& turn, int row, int col)
{
    if (HeldIsScoreCell(turn.frame))
        return;
    const int picture = SearchPicture(turn.resources, turn.frame.HeldPiece.value);
    if (picture != 0)
        DrawCellPicture(row, col, picture);
}

// The three lines stand one under the other, 20 pixels apart.
void SearchQuestionText(Class1Turn& turn)
{
    const SearchQuestion& question =
        SearchQuestionAt(SearchQuestionIndex(ScoreCellValue(turn.frame), turn.state.QuestionValue));
    const int white = GetColor(255, 255, 255);
    for (int line = 0; line < 3; ++line)
        DrawFormatString(23, 146 + 20 * line, white, "%s", question.lines[line]);
}

int SearchJudge(Class1Turn& turn)
{
    if (turn.state.JudgePending == 0)
        return JudgeNotYet;
    const SearchAnswerCell answer =
        SearchAnswer(SearchQuestionIndex(ScoreCellValue(turn.frame), turn.state.QuestionValue));
    const HeldPieceState& held = turn.frame.HeldPiece;
    // Both the mark kind and the cell must match; for example a search mark on the Neither corner
    // is wrong.
    const bool right = turn.state.AnswerValue == answer.mark && held.row == answer.row && held.col == answer.col;
    turn.state.AnswerValue = 0;
    return right ? JudgeRight : JudgeWrong;
}

bool SearchSound(Class1Turn& turn) { return SearchBoardIsSound(turn.frame.StageBoard); }

}  // namespace

// The search adds no test of its own to drawing a question, and it leaves every pick-up to the
// runner.
const Class1SubGame SearchGame = {
    .boardSound = SearchSound,
    .drawCell = SearchDrawCell,
    .release = SearchRelease,
    .drawHeld = SearchDrawHeld,
    .questionText = SearchQuestionText,
    .judge = SearchJudge,
};

// ---------------------------------------------------------------------------------------
// どことおるン on the board.

namespace {

// The key and treasure of the current question lie on the board.
struct RouteState {
    // Reset at each stage start and after each judged answer, so each question lays out its pair
    // once.
    int RoutePlaced = 0;
};

// One instance serves every stage of the route game for the whole run.
RouteState& Route()
{
    static RouteState state;
    return state;
}

// Draws over every hidden block so the player can see where the traps were.
void DrawFireworks(Class1Turn& turn)
{
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            if (CellAt(turn.frame, row, col) == HiddenBlock)
                DrawCellPicture(row, col, turn.resources.graphBox1);
}

void RouteFirstCall(Class1Turn& turn) { ClearSavedRoute(turn.frame.StageBoard); }

void RouteStageStart(Class1Turn&) { Route().RoutePlaced = 0; }

// Hidden blocks are drawn like ordinary ones until the fireworks show them.
void RouteDrawCell(Class1Turn& turn, int row, int col)
{
    switch (CellAt(turn.frame, row, col)) {
    case 0: DrawEmptyCell(row, col); break;
    case RouteBlock:
    case HiddenBlock: DrawCellPicture(row, col, turn.resources.graphBox2); break;
    case RouteKey: DrawCellPicture(row, col, turn.resources.graphBox14); break;
    case RouteTreasure: DrawCellPicture(row, col, turn.resources.graphBox8); break;
    default: break;
    }
}

// The pick-up itself is always allowed; the pending wrong answer is judged on the next judge call.
bool RouteMayPickUp(Class1Turn& turn, int row, int col)
{
    // Touching a block under the fireworks is the wrong answer, there and then.
    if (!IsScoreCell(row, col) && CellAt(turn.frame, row, col) == HiddenBlock) {
        turn.state.AnswerValue = HiddenBlock;
        turn.state.JudgePending = 1;
    }
    return true;
}

// A block or the key slides only onto a side neighbour that is empty. The key dropped onto an
// adjacent treasure is the answer, and its old cell becomes a block, so the single gap is kept.
void RouteRelease(Class1Turn& turn, int row, int col)
{
    HeldPieceState& held = turn.frame.HeldPiece;
    const bool pieceMoves = (held.value == RouteBlock || held.value == RouteKey) && !HeldIsScoreCell(turn.frame);
    if (pieceMoves && CellsAdjacent(held.row, held.col, row, col)) {
        std::uint8_t& target = CellAt(turn.frame, row, col);
        if (target == 0) {
            target = static_cast<std::uint8_t>(held.value);
            CellAt(turn.frame, held.row, held.col) = 0;
        } else if (held.value == RouteKey && target == RouteTreasure && !IsScoreCell(row, col)) {
            // A block, not an empty cell, so the board still passes the one-gap check.
            CellAt(turn.frame, held.row, held.col) = RouteBlock;
            turn.state.AnswerValue = RouteKey;
            held.col = col;
            held.row = row;
            turn.state.JudgePending = 1;
        }
    }
    // The treasure is never picked up to move, and hidden blocks end the question as soon as they
    // are touched.
    held.value = 0;
}

void RouteDrawHeld(Class1Turn& turn, int row, int col)
{
    if (HeldIsScoreCell(turn.frame))
        return;
    if (turn.frame.HeldPiece.value == RouteKey)
        DrawCellPicture(row, col, turn.resources.graphBox14);
    else if (turn.frame.HeldPiece.value == RouteBlock)
        DrawCellPicture(row, col, turn.resources.graphBox2);
}

// The fireworks also show while the pointer is over no cell.
void RouteOverBoard(Class1Turn& turn)
{
    // The fireworks show whatever is held that reads like the score cell: the centre
    // itself, and at 1 or 2 points the key or the treasure too, a hint for a player
    // close to nothing.
    const int held = turn.frame.HeldPiece.value;
    const bool heldReadsLikeScore = held != 0 && held == ScoreCellValue(turn.frame);
    if (HeldIsScoreCell(turn.frame) || heldReadsLikeScore || turn.frame.cellRow == NoCellUnder)
        DrawFireworks(turn);
}

bool RouteSound(Class1Turn& turn) { return RouteBoardIsSound(turn.frame.StageBoard); }

bool RouteDrawFits(Class1Turn& turn, int q) { return RouteQuestionFits(turn.frame.StageBoard, q); }

// The route has no text of its own: its question is the key and treasure laid out.
void RouteQuestionText(Class1Turn& turn)
{
    // A question value of 0 means none is drawn yet; the flag keeps a placed pair from being laid
    // again on each frame.
    if (Route().RoutePlaced != 0 || turn.state.QuestionValue == 0)
        return;
    Route().RoutePlaced = 1;
    PlaceRoute(turn.frame.StageBoard, turn.state.QuestionValue);
}

// Only two things set a pending answer here: touching a hidden block, which is wrong, and the key
// reaching the treasure, which is right.
int RouteJudge(Class1Turn& turn)
{
    if (turn.state.JudgePending == 0)
        return JudgeNotYet;
    return turn.state.AnswerValue == HiddenBlock ? JudgeWrong : JudgeRight;
}

// This runs before the runner clears the question value, so the treasure cell can still be found
// from q.
void RouteAfterJudge(Class1Turn& turn, bool right)
{
    if (!right) {
        BlockRouteKey(turn.frame.StageBoard);
        DrawFireworks(turn);
    }
    Route().RoutePlaced = 0;
    // The treasure turns back into a block either way; the hidden blocks stay on the board for
    // later questions.
    const int treasure = RouteTreasureCell(turn.state.QuestionValue);
    if (treasure != ScoreCellIndex)
        turn.frame.StageBoard[treasure] = RouteBlock;
}

}  // namespace

// Only the route checks that a drawn question fits the board, because its pair has to overwrite
// existing blocks.
const Class1SubGame RouteGame = {
    .firstCall = RouteFirstCall,
    .boardSound = RouteSound,
    .stageStart = RouteStageStart,
    .drawCell = RouteDrawCell,
    .mayPickUp = RouteMayPickUp,
    .release = RouteRelease,
    .drawHeld = RouteDrawHeld,
    .overBoard = RouteOverBoard,
    .drawFits = RouteDrawFits,
    .questionText = RouteQuestionText,
    .judge = RouteJudge,
    .afterJudge = RouteAfterJudge,
};
