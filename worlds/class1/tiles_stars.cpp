// まねまねタイル and ほしとりぃ.
#include "worlds/class1/tiles_stars.h"

namespace {

// Picture numbers by value (1, 2) and place in the half.
constexpr int TilePictures[2][4] = {
    {12, 7, 12, 10},  // まど, ×, まど, 〇
    {8, 9, 9, 6},     // おたから, かべ, かべ, おんせん
};

}  // namespace

bool IsTileCell(int row, int col) { return row >= 1 && row <= 8 && col >= 0 && col <= 8 && col != 4; }

int TilePictureNumber(int value, int place) { return TilePictures[value == TileTreasureSet ? 1 : 0][place]; }

void ChooseWrongTile(int q, int& row, int& col)
{
    row = (q & 63) / 8 + 1;
    col = q & 7;
    if (col > 3)
        col += 1;
}

void LayOutTileRow(std::uint8_t board[81], int n, int q)
{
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
    const int partnerCol = col < 4 ? col + 5 : col - 5;
    const int partner = board[9 * row + partnerCol];
    if (row == wrongRow && partnerCol == wrongCol)
        return partner == TileWindowSet ? TileTreasureSet : TileWindowSet;
    return partner;
}

int StarPathLength(int col)
{
    if (col <= 3)
        return 16;
    if (col == 4)
        return 2;
    if (col <= 6)
        return 4;
    return 8;
}

int StarShownValue(int phase, int col) { return phase % StarPathLength(col) + 1; }

int StarFlagsAt(const std::uint8_t board[81], int phase)
{
    int flags = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int shown = StarShownValue(phase, col);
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

bool StarCaught(int answerValue, int row, int col, int starFlags, int q)
{
    if (answerValue != CatchCircle || row != 5)
        return false;
    switch (q % 4) {
    case 0: return (starFlags & StarFlagRed) && col == 7;
    case 1: return (starFlags & StarFlagGreen) && col == 5;
    case 2: return (starFlags & StarFlagBlue) && col == 4;
    default: return (starFlags & StarFlagYellow) && col == 1;
    }
}
