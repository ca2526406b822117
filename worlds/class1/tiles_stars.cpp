// まねまねタイル and ほしとりぃ.
#include "worlds/class1/tiles_stars.h"

#include "frame/platform.h"
#include "worlds/card_board.h"
#include "worlds/class1/subgames.h"

namespace {

// Picture numbers by value (1, 2) and place in the half.
constexpr int TilePictures[2][4] = {
    {12, 7, 12, 10},  // まど, ×, まど, 〇
    {8, 9, 9, 6},     // おたから, かべ, かべ, おんせん
};

}  // namespace

// Rules for two of the practice class's sub-games, kind 3 (まねまねタイル) and kind 5 (ほしとりぃ), first as
// plain board functions and then as the hook records the class-1 runner calls. For tiles, a set-up
// of nine accepted draws picks one wrong tile and lays rows 1 to 8 from the nibbles of each q. A
// release that copies a tile value onto a tile of the other value sets JudgePending, and the judge
// checks one frame later whether the wrong tile's cell changed. For stars, a phase clock steps
// every five frames, and StarFlags records which colours sit on their last step. Dropping the
// catch circle on row 5 under the asked colour's column is judged right only while that colour's
// flag is set.
bool IsTileCell(int row, int col) { return row >= 1 && row <= 8 && col >= 0 && col <= 8 && col != 4; }

// place is the column within a half (0 to 3). Every value other than TileTreasureSet uses the
// first picture row.
int TilePictureNumber(int value, int place) { return TilePictures[value == TileTreasureSet ? 1 : 0][place]; }

void ChooseWrongTile(int q, int& row, int& col)
{
    // Takes row 1 to 8 from bits 3 to 5 and column 0 to 7 from bits 0 to 2, stepping over column
    // 4. For example, q = 45 gives row 5 + 1 = 6 and column 5 + 1 = 6.
    row = (q & 63) / 8 + 1;
    col = q & 7;
    if (col > 3)
        col += 1;
}

void LayOutTileRow(std::uint8_t board[81], int n, int q)
{
    // The high nibble fills columns 0 to 3 and the low nibble fills columns 5 to 8, most
    // significant bit first, with a set bit meaning TileWindowSet. For example, q = 0xA3 lays W T
    // W T and T T W W.
    const int high = (q >> 4) & 15;
    const int low = q & 15;
    for (int j = 0; j < 4; ++j) {
        board[9 * n + j] = (high >> (3 - j)) & 1 ? TileWindowSet : TileTreasureSet;
        board[9 * n + 5 + j] = (low >> (3 - j)) & 1 ? TileWindowSet : TileTreasureSet;
    }
}

int TileShownValue(const std::uint8_t board[81], int row, int col, bool sampleView, int wrongRow,
                   int wrongCol)
{
    if (!IsTileCell(row, col))
        return 0;
    if (!sampleView)
        return board[9 * row + col];
    // In the sample view each cell shows its partner five columns over. The partner that is the
    // wrong tile is shown flipped, so each half displays the other half as it should be.
    const int partnerCol = col < 4 ? col + 5 : col - 5;
    const int partner = board[9 * row + partnerCol];
    if (row == wrongRow && partnerCol == wrongCol && (partner == TileWindowSet || partner == TileTreasureSet))
        return partner == TileWindowSet ? TileTreasureSet : TileWindowSet;
    return partner;
}

int StarPathLength(int col)
{
    // The number of steps in each colour's cycle: yellow uses columns 0 to 3, blue column 4, green
    // columns 5 and 6, and red columns 7 and 8.
    if (col <= 3)
        return 16;
    if (col == 4)
        return 2;
    if (col <= 6)
        return 4;
    return 8;
}

// Phase runs 1 to 16. For example, column 7 at phase 15 gives 15 % 8 + 1 = 8, which is its last
// step.
int StarShownValue(int phase, int col) { return phase % StarPathLength(col) + 1; }

int StarFlagsAt(const std::uint8_t board[81], int phase)
{
    int flags = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int shown = StarShownValue(phase, col);
            // A flag is raised only where the cell holds the shown value and that value is the
            // last step of its column's cycle.
            if (board[9 * row + col] != shown || shown != StarPathLength(col))
                continue;
            if (col <= 3)
                flags |= StarFlagYellow;
            else if (col == 4)
                flags |= StarFlagBlue;
            else if (col <= 6)
                flags |= StarFlagGreen;
            else
                flags |= StarFlagRed;
        }
    }
    return flags;
}

bool StarBoardIsSound(const std::uint8_t board[81])
{
    // Every cell except the score cell must match the kind-5 start layout exactly.
    for (int cell = 0; cell < 81; ++cell)
        if (cell != ScoreCellIndex && board[cell] != Class1Templates[KindStars][cell])
            return false;
    return true;
}

bool StarCaught(int answerValue, int row, int col, int starFlags, int q)
{
    if (answerValue != CatchCircle || row != 5)
        return false;
    // The q % 4 order (red, green, blue, yellow) matches StarQuestions. Each colour has a single
    // catch column on row 5.
    switch (q % 4) {
    case 0: return (starFlags & StarFlagRed) && col == 7;
    case 1: return (starFlags & StarFlagGreen) && col == 5;
    case 2: return (starFlags & StarFlagBlue) && col == 4;
    default: return (starFlags & StarFlagYellow) && col == 1;
    }
}

// ---------------------------------------------------------------------------------------
// まねまねタイル on the board.

namespace {

struct TilesState {
    // Set at program start and stage start, then cleared by TilesSkipQuestion after one skipped
    // frame.
    int PatternChoosing = 0;   // show the choosing message and put the set-up off a frame
    // Counts 0 to 8 within a set-up. It is reset to 0 once the ninth draw is accepted.
    int PatternDrawCount = 0;  // draws made in the set-up under way
    int WrongTileRow = 0;
    int WrongTileCol = 0;
    // The wrong tile's value as laid out, recorded after the last row is placed. A right answer is
    // any change from it.
    int WrongTileValue = 0;
};

TilesState& Tiles()
{
    static TilesState state;
    return state;
}

constexpr const char* ChoosingText = "もんだいせんたくちゅう";

int PictureHandle(const ScreenResources& resources, int number)
{
    switch (number) {
    case 6: return resources.graphBox6;
    case 7: return resources.graphBox7;
    case 8: return resources.graphBox8;
    case 9: return resources.graphBox9;
    case 10: return resources.graphBox10;
    case 12: return resources.graphBox12;
    // Any other number yields handle 0.
    default: return 0;
    }
}

bool IsTileValue(int value) { return value == TileWindowSet || value == TileTreasureSet; }

void TilesChoose(Class1Turn&) { Tiles().PatternChoosing = 1; }

void TilesDrawCell(Class1Turn& turn, int row, int col)
{
    const TilesState& tiles = Tiles();
    const int shown = TileShownValue(turn.frame.StageBoard, row, col, HeldIsScoreCell(turn.frame),
                                     tiles.WrongTileRow, tiles.WrongTileCol);
    if (IsTileValue(shown))
        DrawCellPicture(row, col, PictureHandle(turn.resources, TilePictureNumber(shown, col < 4 ? col : col - 5)));
}

bool TilesMayPickUp(Class1Turn& turn, int row, int col)
{
    return IsScoreCell(row, col) || (IsTileCell(row, col) && IsTileValue(CellAt(turn.frame, row, col)));
}

void TilesRelease(Class1Turn& turn, int row, int col)
{
    HeldPieceState& held = turn.frame.HeldPiece;
    std::uint8_t& target = CellAt(turn.frame, row, col);
    // The held piece is not removed from its own cell, so its value is copied. Dropping a tile on
    // the same value leaves JudgePending untouched.
    if (!HeldIsScoreCell(turn.frame) && IsTileValue(held.value) && IsTileCell(row, col) && IsTileValue(target) &&
        target != held.value) {
        target = static_cast<std::uint8_t>(held.value);
        turn.state.JudgePending = 1;
    }
    // The hold ends on every release, whether or not the move counted.
    held.value = 0;
}

void TilesDrawHeld(Class1Turn& turn, int row, int col)
{
    // Lower-case %x in the sample view and upper-case %X otherwise let the two label views be told
    // apart.
    DrawHeldCard(row, col, 0, 128, false, false);
    const int value = turn.frame.HeldPiece.value;
    if (!HeldIsScoreCell(turn.frame) && IsTileValue(value))
        DrawFormatString(40 + 40 * col, 122 + 40 * row, GetColor(255, 0, 0), "%s",
                         value == TileWindowSet ? "□" : "■");
}

void TilesDrawLabels(Class1Turn& turn, int row, int col)
{
    if (row != 0 || (col != 0 && col != 5))
        return;
    const int value = CellAt(turn.frame, row, col);
    const int red = GetColor(255, 0, 0);
    // Held centre: the sample view, each half showing the other pattern as it should be.
    if (HeldIsScoreCell(turn.frame))
        DrawFormatString(25 + 40 * col, 105, red, "(%x)", value == PatternLabelA ? PatternLabelB : PatternLabelA);
    else
        DrawFormatString(25 + 40 * col, 105, red, "(%X)", value);
}

bool TilesSkipQuestion(Class1Turn&)
{
    if (Tiles().PatternChoosing == 0)
        return false;
    DrawFormatString(103, 126, GetColor(255, 255, 255), "(%s)", ChoosingText);
    Tiles().PatternChoosing = 0;
    return true;
}

bool TilesDrawAccepted(Class1Turn& turn, int q)
{
    TilesState& tiles = Tiles();
    // The first draw of a set-up picks the wrong tile. Draws two to nine lay rows 1 to 8, and
    // returning true asks the runner for the next draw.
    if (tiles.PatternDrawCount == 0) {
        ChooseWrongTile(q, tiles.WrongTileRow, tiles.WrongTileCol);
    } else {
        LayOutTileRow(turn.frame.StageBoard, tiles.PatternDrawCount, q);
    }
    tiles.PatternDrawCount += 1;
    if (tiles.PatternDrawCount <= 8)
        return true;
    tiles.PatternDrawCount = 0;
    tiles.WrongTileValue = CellAt(turn.frame, tiles.WrongTileRow, tiles.WrongTileCol);
    return false;
}

void TilesQuestionText(Class1Turn& turn)
{
    // A pending rewrite shows the choosing text while the judge waits its extra frame. The combo
    // line shows one less than ComboCount.
    if (turn.state.JudgePending != 0)
        DrawFormatString(103, 126, GetColor(255, 255, 255), "(%s)", ChoosingText);
    else if (turn.state.ComboCount >= 2)
        DrawFormatString(103, 126, GetColor(0, 255, 0), "%s:%d", "COMBO(OKれんぱつ)", turn.state.ComboCount - 1);
    else
        DrawFormatString(23, 126, GetColor(255, 255, 255), "(%s)", "みぎのせつめいどおりえをしゅうせいして!!");
}

// The rewrite is judged one frame after it was made.
int TilesJudge(Class1Turn& turn)
{
    if (turn.state.JudgePending == 0)
        return JudgeNotYet;
    // Stage 1 only advances to 2, which delays the comparison by one frame.
    if (turn.state.JudgePending == 1) {
        turn.state.JudgePending = 2;
        return JudgeNotYet;
    }
    const TilesState& tiles = Tiles();
    return CellAt(turn.frame, tiles.WrongTileRow, tiles.WrongTileCol) != tiles.WrongTileValue ? JudgeRight
                                                                                                : JudgeWrong;
}

}  // namespace

// boardSound is left unset, so any saved board is kept.
const Class1SubGame TilesGame = {
    .firstCall = TilesChoose,
    .stageStart = TilesChoose,
    .drawCell = TilesDrawCell,
    .mayPickUp = TilesMayPickUp,
    .release = TilesRelease,
    .drawHeld = TilesDrawHeld,
    .drawLabels = TilesDrawLabels,
    .skipQuestion = TilesSkipQuestion,
    .drawAccepted = TilesDrawAccepted,
    .questionText = TilesQuestionText,
    .judge = TilesJudge,
};

// ---------------------------------------------------------------------------------------
// ほしとりぃ on the board.

namespace {

constexpr int StarStepFrames = 5;

struct StarsState {
    int StarPhase = 1;  // 1 to 16, never reset at a stage start
    // Counts overBoard calls up to StarStepFrames. It is not reset at a stage start either.
    int StarFrameCount = 0;
};

StarsState& Stars()
{
    static StarsState state;
    return state;
}

int StarColor(int col)
{
    if (col <= 3)
        return GetColor(255, 242, 0);
    if (col == 4)
        return GetColor(63, 72, 204);
    if (col <= 6)
        return GetColor(34, 177, 76);
    return GetColor(237, 28, 36);
}

constexpr const char* StarQuestions[4] = {"[R]をゲット", "[G]をゲット", "[B]をゲット", "[Y]をゲット"};

void StarsDrawCell(Class1Turn& turn, int row, int col)
{
    // The catch circle's home cell (5, 0) uses the same centre formula as StarsDrawHeld.
    if (row == 5 && col == 0 && CellAt(turn.frame, row, col) != 0)
        DrawCircle(42, 320, 19, GetColor(255, 255, 255), TRUE);
}

void StarsRelease(Class1Turn& turn, int row, int col)
{
    HeldPieceState& held = turn.frame.HeldPiece;
    // The drop cell is stored in HeldPiece, which keeps it after the value is cleared, and
    // StarsJudge reads it from there.
    if (held.value == CatchCircle && !HeldIsScoreCell(turn.frame) && !IsScoreCell(row, col)) {
        turn.state.AnswerValue = CatchCircle;
        held.col = col;
        held.row = row;
        turn.state.JudgePending = 1;
    }
    held.value = 0;
}

void StarsDrawHeld(Class1Turn&, int row, int col)
{
    DrawCircle(42 + 40 * col, 120 + 40 * row, 19, GetColor(128, 128, 128), TRUE);
}

void StarsOverBoard(Class1Turn& turn)
{
    StarsState& stars = Stars();
    // Every fifth call advances the phase, wrapping from 16 back to 1.
    if (++stars.StarFrameCount >= StarStepFrames) {
        stars.StarFrameCount = 0;
        if (++stars.StarPhase == 17)
            stars.StarPhase = 1;
    }
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            if (CellAt(turn.frame, row, col) == StarShownValue(stars.StarPhase, col))
                DrawFormatString(27 + 40 * col, 105 + 40 * row, StarColor(col), "%s", "★");
    // StarFlags is recomputed every frame from the phase just drawn.
    turn.state.StarFlags = StarFlagsAt(turn.frame.StageBoard, stars.StarPhase);
}

void StarsQuestionText(Class1Turn& turn)
{
    DrawFormatString(143, 326, GetColor(255, 255, 255), "%s", StarQuestions[turn.state.QuestionValue % 4]);
}

bool StarsSound(Class1Turn& turn) { return StarBoardIsSound(turn.frame.StageBoard); }

int StarsJudge(Class1Turn& turn)
{
    if (turn.state.JudgePending == 0)
        return JudgeNotYet;
    const HeldPieceState& held = turn.frame.HeldPiece;
    // Judged on the frame the answer is pending, using StarFlags as overBoard last left them.
    return StarCaught(turn.state.AnswerValue, held.row, held.col, turn.state.StarFlags, turn.state.QuestionValue)
               ? JudgeRight
               : JudgeWrong;
}

}  // namespace

// There are no firstCall or stageStart hooks, so the star clock runs on across stages.
const Class1SubGame StarsGame = {
    .boardSound = StarsSound,
    .drawCell = StarsDrawCell,
    .release = StarsRelease,
    .drawHeld = StarsDrawHeld,
    .overBoard = StarsOverBoard,
    .questionText = StarsQuestionText,
    .judge = StarsJudge,
};

// Snapshots of the file-local state, for readers outside this file.
WrongTileView CurrentWrongTile() { return {Tiles().WrongTileRow, Tiles().WrongTileCol, Tiles().WrongTileValue}; }
StarClockView CurrentStarClock() { return {Stars().StarPhase, Stars().StarFrameCount}; }
