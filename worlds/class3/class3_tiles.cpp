#include "worlds/class3/class3_tiles.h"

#include "frame/platform.h"
#include "worlds/runner_texts_table.h"
#include "worlds/stage_runner_frame.h"

// Laid as they stand at a stage start; the board symmetry turns the normal one later.
const std::uint8_t NormalTileTemplate[81] = {
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x01, 0x03, 0x0d, 0x0b, 0x06, 0x18,  //
    0x18, 0x18, 0x08, 0x09, 0x07, 0x0a, 0x19, 0x0c, 0x18,  //
    0x18, 0x18, 0x0d, 0x04, 0x10, 0x05, 0x0e, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x02, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
};

// The boss stage: the treasure lies in the hot spring, eleven steps from the start.
const std::uint8_t BossTileTemplate[81] = {
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x02, 0x0e, 0x03, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x04, 0x10, 0x01, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x06, 0x18, 0x18, 0x18, 0x18,  //
    0x18, 0x18, 0x08, 0x0a, 0x07, 0x18, 0x05, 0x18, 0x18,  //
    0x18, 0x18, 0x18, 0x09, 0x0c, 0x0b, 0x0d, 0x19, 0x18,  //
    0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,  //
};

namespace {

constexpr int FaceGrey = 195;

// The walls are pictures only; they stand where the old oasis had its walls.
const BoardCell Walls[] = {
    {3, 1}, {6, 1}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {2, 6}, {3, 6},
    {5, 6}, {6, 6}, {7, 6}, {8, 6}, {3, 7}, {6, 7}, {8, 7}, {8, 8},
};

// The quarter of a colour on picture 5, covered when the tile lacks that colour; the
// corners as the painter gave them, relative to the cell's top left.
struct ColourQuarter {
    int bit;
    int x1, y1, x2, y2;
};
const ColourQuarter Quarters[] = {
    {ColourBitR, 34, 8, 20, 22},   // upper right
    {ColourBitG, 4, 8, 18, 22},    // upper left
    {ColourBitB, 34, 38, 20, 24},  // lower right
    {ColourBitY, 4, 38, 18, 24},   // lower left
};

const int FaceStyles[4][2] = {
    // ordinary stages, boss stage
    {FaceColours, FaceBinary},
    {FaceLetters, FaceNumber},
    {FaceBinary, FaceLetters},
    {FaceNumber, FaceColours},
};

int LevelIndex(std::uint32_t level) { return level > 3 ? 3 : static_cast<int>(level); }

int Grey() { return GetColor(FaceGrey, FaceGrey, FaceGrey); }

// The text of a face stands at the cell's top left, a little inside.
int FaceTextX(int col) { return CellLeft(col) + 3; }
int FaceTextY(int row) { return CellTop(row) + 6; }

void DrawColourFace(int value, int row, int col, const ScreenResources& resources)
{
    DrawCellPicture(row, col, resources.graphBox5);
    for (const ColourQuarter& q : Quarters) {
        if (value & q.bit) continue;
        DrawBox(CellLeft(col) + q.x1, CellTop(row) + q.y1, CellLeft(col) + q.x2, CellTop(row) + q.y2,
                GetColor(255, 255, 255), TRUE);
    }
}

// Four characters, bit 8 first: the set letter or digit, else the blank one.
void DrawFourBits(int value, int row, int col, const char* set, const char* blank)
{
    char text[5] = {};
    const int bits[4] = {ColourBitY, ColourBitB, ColourBitG, ColourBitR};
    for (int i = 0; i < 4; ++i) text[i] = (value & bits[i]) ? set[i] : blank[i];
    DrawFormatString(FaceTextX(col), FaceTextY(row), Grey(), "%s", text);
}

}  // namespace

bool IsWall(int row, int col)
{
    for (const BoardCell& wall : Walls)
        if (wall.row == row && wall.col == col) return true;
    return false;
}

int FaceStyleFor(std::uint32_t level, int step) { return FaceStyles[LevelIndex(level)][step == StepBoss ? 1 : 0]; }

void DrawTileFace(int value, int row, int col, std::uint32_t level, int step, const ScreenResources& resources)
{
    if (!IsColourTile(value)) return;
    switch (FaceStyleFor(level, step)) {
    case FaceColours:
        DrawColourFace(value, row, col, resources);
        break;
    case FaceLetters:
        DrawCellPicture(row, col, resources.graphBox13);
        DrawFourBits(value, row, col, "YBGR", "____");
        break;
    case FaceBinary:
        DrawCellPicture(row, col, resources.graphBox13);
        DrawFourBits(value, row, col, "1111", "0000");
        break;
    default:
        DrawCellPicture(row, col, resources.graphBox3);
        DrawFormatString(FaceTextX(col), FaceTextY(row), GetColor(255, 0, 0), "<%d>", value);
        break;
    }
}

BoardCell BossStep(BoardCell boss, int dragCol, int dragRow)
{
    if (boss.col > dragCol && boss.col - 1 != dragCol) --boss.col;
    if (boss.col < dragCol && boss.col + 1 != dragCol) ++boss.col;
    if (boss.row > dragRow && boss.row - 1 != dragRow) --boss.row;
    if (boss.row < dragRow && boss.row + 1 != dragRow) ++boss.row;
    return boss;
}

void DrawBoss(BoardCell boss, std::uint32_t level, const ScreenResources& resources)
{
    const int row = boss.row;
    const int col = boss.col;
    DrawCellPicture(row, col, resources.graphBox11);
    // Each bathing suit looks like a tile of the boss stage, though like none a tile shows.
    switch (LevelIndex(level)) {
    case 0:
        DrawCellPicture(row, col, resources.graphBox13);
        DrawFormatString(FaceTextX(col), FaceTextY(row), Grey(), "%s", "||_|");
        break;
    case 1:
        DrawCellPicture(row, col, resources.graphBox3);
        DrawFormatString(FaceTextX(col), FaceTextY(row), GetColor(255, 0, 0), "%s", "<|3>");
        break;
    case 2:
        DrawCellPicture(row, col, resources.graphBox13);
        DrawFormatString(FaceTextX(col), FaceTextY(row), Grey(), "%s", "RG_Y");
        break;
    default:
        break;
    }
    DrawHoverMark(row, col, 3);
}
