// まねまねタイル and ほしとりぃ: the tile patterns with their one wrong tile, and the dancing
// stars with their catch, as plain functions on the board.
#pragma once

#include <cstdint>

// Kind-3 values.
constexpr int TileWindowSet = 1;    // [まど,×,〇]
constexpr int TileTreasureSet = 2;  // [おたから,かべ,おんせん]
constexpr int PatternLabelA = 10;
constexpr int PatternLabelB = 11;

// Kind-5 values and star flags.
constexpr int CatchCircle = 55;
constexpr int StarFlagRed = 1;
constexpr int StarFlagGreen = 2;
constexpr int StarFlagBlue = 4;
constexpr int StarFlagYellow = 8;

// A tile cell: rows 1 to 8, columns 0 to 3 (pattern A) or 5 to 8 (pattern B).
bool IsTileCell(int row, int col);
// The picture number (1 to 14) of a tile of this value at place j (0 to 3) of its half.
int TilePictureNumber(int value, int place);

// The first draw of a set-up chooses the wrong tile.
void ChooseWrongTile(int q, int& row, int& col);
// Draw n (1 to 8) lays out row n of both patterns from q.
void LayOutTileRow(std::uint8_t board[81], int n, int q);
// The value whose picture tile (row, col) shows: its own, or in the sample view its
// partner's in the other half, turned over where the partner is the wrong tile. 0 for a
// cell that is no tile.
int TileShownValue(const std::uint8_t board[81], int row, int col, bool sampleView, int wrongRow,
                   int wrongCol);

// How many steps each colour's path has; the phase shows value (phase mod length) + 1.
int StarPathLength(int col);
// The value of the star path cell in column col that shows its star at this phase.
int StarShownValue(int phase, int col);
// The flags of the stars standing on their bottom cells at this phase, read from the board.
int StarFlagsAt(const std::uint8_t board[81], int phase);
// The star board never changes: a board that differs from the start layout (the centre
// aside) came from a damaged file.
bool StarBoardIsSound(const std::uint8_t board[81]);
// The catch: the circle released on (row, col) with these stars down, for question q.
bool StarCaught(int answerValue, int row, int col, int starFlags, int q);

// Read-only looks for the tests that play the game through: the wrong tile of the
// patterns on show, and the clock of the dancing stars.
struct WrongTileView {
    int row;
    int col;
    int value;
};
WrongTileView CurrentWrongTile();
struct StarClockView {
    int phase;
    int frameCount;
};
StarClockView CurrentStarClock();
