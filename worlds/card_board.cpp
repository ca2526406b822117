/*
 * Holds the card board's fixed layout tables and the rules built on them, all working on a flat
 * 81-byte board indexed 9 * row + col. Value helpers split a card value 1 to 52 into suit and
 * rank. ComputeAreaSums adds the ranks in each area's 13 cells, PositionFromSums turns the four
 * sums into [x, y], and EvaluateCardPosition skips that while an escape cell holds a card.
 * CardBoardIsSound, CardMayPickUp and MoveCard keep cards on area and escape cells only, and the
 * drawing functions place 40-pixel cells with their top-left corner at (20 + 40 * col, 100 + 40 *
 * row).
 */
#include "worlds/card_board.h"

#include <cstdlib>

#include "frame/platform.h"

// Each area is the 13 cells of one 4 x 4 corner that lie outside the window diamond; these 52
// cells and the four EscapeCells are exactly the 56 cells of the board off the diamond.
const BoardCell CardAreaCells[4][AreaCellCount] = {
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}},
    {{0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 6}, {2, 7}, {2, 8}, {3, 7}, {3, 8}},
    {{5, 0}, {5, 1}, {6, 0}, {6, 1}, {6, 2}, {7, 0}, {7, 1}, {7, 2}, {7, 3}, {8, 0}, {8, 1}, {8, 2}, {8, 3}},
    {{5, 7}, {5, 8}, {6, 6}, {6, 7}, {6, 8}, {7, 5}, {7, 6}, {7, 7}, {7, 8}, {8, 5}, {8, 6}, {8, 7}, {8, 8}},
};

const BoardCell EscapeCells[4] = {{0, 4}, {4, 0}, {4, 8}, {8, 4}};

const char CardSuitLetters[5] = "SHDC";
const char CardRankLetters[15] = "A23456789XJQK?";

// Read row by row, nine values to a row, in the same 9 * row + col order as every board here.
const std::uint8_t CardTemplate[BoardCells] = {
    1,  2,  3,  4,  0,  25, 22, 18, 14,  //
    5,  6,  7,  8,  53, 26, 23, 19, 15,  //
    9,  10, 11, 53, 53, 53, 24, 20, 16,  //
    12, 13, 53, 53, 53, 53, 53, 21, 17,  //
    0,  53, 53, 53, 53, 53, 53, 53, 0,   //
    30, 34, 53, 53, 53, 53, 53, 52, 51,  //
    29, 33, 37, 53, 53, 53, 50, 49, 48,  //
    28, 32, 36, 39, 53, 47, 46, 45, 44,  //
    27, 31, 35, 38, 0,  43, 42, 41, 40,  //
};

bool IsCardValue(int value) { return value >= FirstCardValue && value <= LastCardValue; }

// Example: value 27 gives suit (27 - 1) / 13 = 2 and rank (27 - 1) % 13 + 1 = 1, so its letters
// are 'D' and 'A'; 13 is the last card of suit 0 and 14 the first of suit 1.
int CardSuitIndex(int value) { return IsCardValue(value) ? (value - 1) / 13 : 0; }

int CardRank(int value) { return IsCardValue(value) ? (value - 1) % 13 + 1 : 0; }

char CardSuitLetter(int value) { return IsCardValue(value) ? CardSuitLetters[CardSuitIndex(value)] : '?'; }

char CardRankLetter(int value) { return IsCardValue(value) ? CardRankLetters[CardRank(value) - 1] : '?'; }

int CardSuitColor(int value)
{
    const int suit = CardSuitIndex(value);
    return (suit == 1 || suit == 2) ? GetColor(255, 0, 0) : GetColor(0, 0, 0);
}

bool IsEscapeCell(int row, int col)
{
    return (row == 0 && col == 4) || (row == 4 && col == 0) || (row == 4 && col == 8) || (row == 8 && col == 4);
}

// Manhattan distance at most 3 from the centre: 25 cells, the centre included; the escape cells,
// at distance 4, lie outside it.
bool IsWindowCell(int row, int col) { return std::abs(row - 4) + std::abs(col - 4) <= 3; }

bool ExchangeInProgress(const std::uint8_t* board)
{
    for (const BoardCell& cell : EscapeCells) {
        if (board[9 * cell.row + cell.col] != EmptyCell) return true;
    }
    return false;
}

AreaSums ComputeAreaSums(const std::uint8_t* board)
{
    int sums[4] = {0, 0, 0, 0};
    for (int area = 0; area < 4; ++area) {
        // Summing CardRank rather than the raw value keeps suits out of the position: a 7 of clubs
        // weighs the same as a 7 of spades.
        for (const BoardCell& cell : CardAreaCells[area]) sums[area] += CardRank(board[9 * cell.row + cell.col]);
    }
    return {sums[AreaTopLeft], sums[AreaTopRight], sums[AreaBottomLeft], sums[AreaBottomRight]};
}

CardPosition PositionFromSums(const AreaSums& sums)
{
    // Example: sums topLeft 91, topRight 93, bottomLeft 91, bottomRight 91 give x = (93 + 91) -
    // (91 + 91) = 2 and y = (91 + 93) - (91 + 91) = 2, so weight moved into the top-right area
    // raises both coordinates.
    return {(sums.topRight + sums.bottomRight) - (sums.topLeft + sums.bottomLeft),
            (sums.topLeft + sums.topRight) - (sums.bottomLeft + sums.bottomRight)};
}

void EvaluateCardPosition(const std::uint8_t* board, CardPosition& position)
{
    if (!ExchangeInProgress(board)) position = PositionFromSums(ComputeAreaSums(board));
}

namespace {

// Area and escape cells are where cards live; everything else is the window diamond.
bool IsCardPlace(int row, int col) { return !IsWindowCell(row, col) || IsEscapeCell(row, col); }

}  // namespace

bool CardBoardIsSound(const std::uint8_t* board)
{
    // Indexed by card value 0 to 52; index 0 is never set because empty cells are skipped before
    // it.
    bool seen[LastCardValue + 1] = {};
    int cards = 0;
    for (int row = 0; row < BoardRows; ++row) {
        for (int col = 0; col < BoardCols; ++col) {
            const int value = board[9 * row + col];
            if (row == CenterRow && col == CenterCol) continue;  // the class decides the centre
            if (!IsCardPlace(row, col)) {
                if (value != NoCell) return false;
                continue;
            }
            if (value == EmptyCell) continue;
            // A duplicate is refused here, so reaching 52 distinct values from 1 to 52 means every
            // card is present.
            if (!IsCardValue(value) || seen[value]) return false;
            seen[value] = true;
            ++cards;
        }
    }
    return cards == LastCardValue;
}

bool CardMayPickUp(const std::uint8_t* board, int row, int col)
{
    // Escape cells are off the diamond, so a card parked there can be picked up again to finish an
    // exchange.
    return board[9 * row + col] != EmptyCell && !IsWindowCell(row, col);
}

bool MoveCard(std::uint8_t* board, int fromRow, int fromCol, int toRow, int toCol)
{
    // Told by position: only area and escape cells take a card, so nothing can vanish
    // into the window or onto the score cell.
    if (fromRow == toRow && fromCol == toCol) return false;
    // A drop on an occupied cell is refused rather than turned into a swap.
    if (!IsCardPlace(toRow, toCol) || board[9 * toRow + toCol] != EmptyCell) return false;
    const int value = board[9 * fromRow + fromCol];
    if (!IsCardValue(value)) return false;
    // The destination is written before the source is cleared; the same-cell check above is what
    // keeps this from erasing the card.
    board[9 * toRow + toCol] = static_cast<std::uint8_t>(value);
    board[9 * fromRow + fromCol] = EmptyCell;
    return true;
}

void DrawCardCell(const std::uint8_t* board, int row, int col, int cardGraph)
{
    const int value = board[9 * row + col];
    // NoCell, score values and anything else that is neither empty nor a card draw nothing here.
    if (value == EmptyCell) {
        DrawEmptyCell(row, col);
    } else if (IsCardValue(value)) {
        DrawCellPicture(row, col, cardGraph);
    }
}

void DrawHeldCard(int row, int col, int value, int grey, bool whiteShadow, bool drawLabel)
{
    const int pink = GetColor(255, 130, 170);
    // Example: row 1, col 2 fills x 100 to 139 and y 140 to 179; the second pink outline is the
    // same box shifted 2 pixels right and down.
    DrawBox(20 + 40 * col, 100 + 40 * row, 59 + 40 * col, 139 + 40 * row, GetColor(grey, grey, grey), TRUE);
    DrawBox(20 + 40 * col, 100 + 40 * row, 59 + 40 * col, 139 + 40 * row, pink, FALSE);
    DrawBox(22 + 40 * col, 102 + 40 * row, 61 + 40 * col, 141 + 40 * row, pink, FALSE);
    if (!drawLabel) return;
    if (whiteShadow) {
        // The white copy sits 2 pixels up and left of the coloured text, giving it a shadow.
        DrawFormatString(38 + 40 * col, 120 + 40 * row, GetColor(255, 255, 255), "%c%c", CardSuitLetter(value),
                         CardRankLetter(value));
    }
    DrawFormatString(40 + 40 * col, 122 + 40 * row, CardSuitColor(value), "%c%c", CardSuitLetter(value),
                     CardRankLetter(value));
}

void DrawCardFace(int row, int col, int value)
{
    if (!IsCardValue(value)) return;
    DrawFormatString(23 + 40 * col, 103 + 40 * row, GetColor(255, 255, 255), "%c%c", CardSuitLetter(value),
                     CardRankLetter(value));
    DrawFormatString(25 + 40 * col, 105 + 40 * row, CardSuitColor(value), "%c%c", CardSuitLetter(value),
                     CardRankLetter(value));
}
