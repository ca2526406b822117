// The board of たいるinたいる: its cell values, the two templates, the fixed pictures of
// the board, the faces a turned tile shows at each level and the boss who walks toward
// the drag in the boss stage.
#pragma once

#include <cstdint>

#include "frame/screens.h"
#include "worlds/board_symmetry.h"

// Cell values: colour tiles 1 to 15 (R 1, G 2, B 4, Y 8), the start tile whose TP is its
// value less 12, the RGBY area that is never counted, and the treasure box.
constexpr int ColourBitR = 1;
constexpr int ColourBitG = 2;
constexpr int ColourBitB = 4;
constexpr int ColourBitY = 8;
constexpr int ColourTileMax = 0x0F;
constexpr int StartTileMin = 0x10;
constexpr int StartTileMax = 0x17;
constexpr int StartTileTpOffset = 12;
constexpr int RgbyTile = 0x18;
constexpr int TreasureBox = 0x19;
// The tile of R, G and Y that earns the bonus.
constexpr int BonusTile = 0x0B;

inline bool IsColourTile(int value) { return value >= 1 && value <= ColourTileMax; }
inline bool IsStartTile(int value) { return value >= StartTileMin && value <= StartTileMax; }
// 0 and anything past the treasure box come only from a damaged save file.
inline bool IsTileValue(int value) { return value >= 1 && value <= TreasureBox; }

extern const std::uint8_t NormalTileTemplate[81];
extern const std::uint8_t BossTileTemplate[81];

// The hot spring, where the boss sleeps and the boss stage hides its treasure.
constexpr BoardCell HotSpring = {7, 7};
inline bool IsHotSpring(int row, int col) { return row == HotSpring.row && col == HotSpring.col; }
constexpr BoardCell Windows[4] = {{2, 1}, {5, 1}, {2, 7}, {5, 7}};
inline bool IsWindow(int row, int col) { return (col == 1 || col == 7) && (row == 2 || row == 5); }
bool IsWall(int row, int col);

// How a turned tile shows its colours.
constexpr int FaceColours = 0;
constexpr int FaceLetters = 1;
constexpr int FaceBinary = 2;
constexpr int FaceNumber = 3;
int FaceStyleFor(std::uint32_t level, int step);

// The face of a turned tile (the RGBY area shows as 15); nothing for a value that is no
// colour.
void DrawTileFace(int value, int row, int col, std::uint32_t level, int step, const ScreenResources& resources);

// One step of the boss toward the drag cell: at most one cell on each axis, and never
// onto the drag cell itself.
BoardCell BossStep(BoardCell boss, int dragCol, int dragRow);

// The boss in the disguise of the level, framed like a turned tile.
void DrawBoss(BoardCell boss, std::uint32_t level, const ScreenResources& resources);
