// The class-4 board: templates, the ring transform and the drawing of the pieces.
#include "worlds/class4/class4_board.h"

#include <cstring>
#include <initializer_list>

#include "frame/platform.h"
#include "worlds/board_symmetry.h"
#include "worlds/class4/class4_play.h"
#include "worlds/stage_runner_frame.h"

namespace {

constexpr int Ya = OpponentYa;
constexpr int Hi = OpponentHi;

// The interior every template shares: the list heads, the buttons, the monument and the
// list items where the lists show them.
struct InteriorCell {
    int row;
    int col;
    int value;
};
// Listed in row order. MakeTemplate writes every entry into each of the twelve templates, so
// changing one entry changes all of them. Every value fits the uint8_t cell; the largest is
// ListItemBase + CmdApology5 = 0x3D.
constexpr InteriorCell Interior[] = {
    {1, 1, ListHeaderA},
    {1, 5, ListHeaderB},
    {2, 1, ListItemBase + CmdForward},
    {2, 2, ListItemBase + CmdTurnRight},  // list B shows みぎにむく here
    {2, 3, ListItemBase + CmdTurnRight},  // list A here
    {2, 4, HintButtonCell},
    {2, 5, ListItemBase + CmdTakeFront},
    {3, 1, ListItemBase + CmdBack},
    {3, 4, RegisterButtonCell},
    {3, 5, ListItemBase + CmdTakeBack},
    {4, 1, ListItemBase + CmdEnd},
    {4, 4, MonumentCell},
    {4, 5, ListItemBase + CmdPutFront},
    {5, 1, ListItemBase + CmdSalute},
    {5, 4, ListItemBase + CmdNone},
    {5, 5, ListItemBase + CmdPutBack},
    {6, 1, ListItemBase + CmdRespect1},
    {6, 3, ListItemBase + CmdRespect1 + 1},
    {6, 4, ListItemBase + CmdRespect1 + 2},
    {6, 5, ListItemBase + CmdRespect1 + 3},
    {6, 6, ListItemBase + CmdRespect5},
    {7, 1, ListItemBase + CmdApology1},
    {7, 3, ListItemBase + CmdApology1 + 1},
    {7, 4, ListItemBase + CmdApology1 + 2},
    {7, 5, ListItemBase + CmdApology1 + 3},
    {7, 6, ListItemBase + CmdApology5},
};

// Row 8 of a template, from the goal on the left to the cross block on the right. A
// normal template has four opponents and the robot at (8,6); a boss one five and (8,7).
constexpr Class4Template MakeTemplate(const int (&opponents)[5], bool boss)
{
    // Value-initialised, so every cell not written below starts at 0, which DrawBoardPiece skips.
    // That includes (7,7) and the free ring cells.
    Class4Template t{};
    for (const InteriorCell& cell : Interior)
        t.cells[CellIndex(cell.row, cell.col)] = static_cast<std::uint8_t>(cell.value);
    // Row 8 runs from the goal at column 0, through the opponents from column 1 and then the
    // robot, to the cross block at column 8. A normal template fills columns 1 to 4, leaves 5 and
    // 7 empty and puts the robot at 6. A boss template fills 1 to 5, leaves 6 empty and puts the
    // robot at 7.
    t.cells[CellIndex(8, 0)] = GoalCell;
    const int count = boss ? 5 : 4;
    for (int i = 0; i < count; ++i)
        t.cells[CellIndex(8, 1 + i)] = static_cast<std::uint8_t>(opponents[i]);
    t.cells[CellIndex(8, boss ? 7 : 6)] = FacingLeft;
    t.cells[CellIndex(8, 8)] = CrossBlock;
    return t;
}

constexpr Class4Template Normal[NormalTemplates] = {
    MakeTemplate({Ya, Hi, Ya, Hi, 0}, false),
    MakeTemplate({Ya, Ya, Ya, Hi, 0}, false),
    MakeTemplate({Hi, Hi, Hi, Hi, 0}, false),
    MakeTemplate({Ya, Hi, Hi, Hi, 0}, false),
    MakeTemplate({Hi, Ya, Ya, Hi, 0}, false),
    MakeTemplate({Ya, Ya, Hi, Hi, 0}, false),
    MakeTemplate({Hi, Hi, Ya, Hi, 0}, false),
    MakeTemplate({Hi, Ya, Hi, Hi, 0}, false),
};

constexpr Class4Template Boss[BossTemplates] = {
    MakeTemplate({Ya, Ya, Hi, Hi, Hi}, true),
    MakeTemplate({Hi, Hi, Ya, Ya, Hi}, true),
    MakeTemplate({Hi, Ya, Hi, Ya, Hi}, true),
    MakeTemplate({Hi, Ya, Hi, Hi, Hi}, true),
};

// [level][clear count], the last column for 7 or more.
constexpr int ChoiceColumns = 8;
// Each entry is a Normal index from 0 to 7. Example: level 1 with two class-4 clears reads
// Choice[1][2] = 6, and level 0 with nine clears clamps to column 7 and reads 5.
constexpr int Choice[4][ChoiceColumns] = {
    {0, 1, 2, 5, 2, 1, 0, 5},
    {4, 5, 6, 7, 6, 5, 4, 7},
    {6, 7, 4, 5, 4, 5, 6, 5},
    {1, 7, 5, 3, 0, 6, 2, 7},
};

int LevelRow(std::uint32_t level) { return level > MaxLevel ? static_cast<int>(MaxLevel) : static_cast<int>(level); }

// Where the robot of a normal template, at (8,6), stands under each transform, and its
// facing toward the goal there.
constexpr int StartFacing[RingTransforms] = {FacingRight, FacingLeft, FacingRight, FacingUp,
                                             FacingUp,    FacingDown, FacingDown};

bool IsRingCell(int row, int col) { return row == 0 || row == 8 || col == 0 || col == 8; }

}  // namespace

// LayStageBoard passes the raw clear count here. A count of 8 or more, or a TemplateIndex still at
// NoTemplate, therefore falls back to template 7.
const Class4Template& NormalTemplate(int number)
{
    if (number < 0 || number >= NormalTemplates)
        return Normal[NormalTemplates - 1];
    return Normal[number];
}

const Class4Template& BossTemplate(std::uint32_t level) { return Boss[LevelRow(level)]; }

// A negative count reads as column 0 and a count of 8 or more as column 7, before the level row is
// clamped.
int TemplateChoice(std::uint32_t level, int clearCount)
{
    int column = clearCount < 0 ? 0 : clearCount;
    if (column >= ChoiceColumns)
        column = ChoiceColumns - 1;
    return Choice[LevelRow(level)][column];
}

RingState& Ring()
{
    static RingState ring;
    return ring;
}

int RestoreRingTransform(int transformCellValue)
{
    // A saved transform comes back as a pending rebuild; anything else (no transform yet,
    // or a value the game never stores) draws a new one.
    const int k = transformCellValue - TransformBase;
    // Example: with TransformBase 0x67, a stored 0x6A gives k = 3 and returns 10. RebuildRing
    // turns that back into 3 before it lays the ring.
    if (k >= 1 && k <= RingTransforms)
        return k + RingTransforms;
    return NoTransform;
}

RobotStart RobotStartOf(int k)
{
    // The robot of a normal template stands at (8,6), and SymmetryMap gives where transform k
    // sends that cell. A k outside 1 to 7 keeps the template's left facing instead of reading
    // StartFacing.
    const BoardCell cell = SymmetryMap(k, 8, 6);
    const int facing = k >= 1 && k <= RingTransforms ? StartFacing[k - 1] : FacingLeft;
    return {cell.row, cell.col, facing};
}

// Moves a settled transform 1 to 7 into its pending form 8 to 14, so the next RebuildRing lays the
// ring again with the same k. NoTransform and values already pending are left as they are.
void MarkRingRebuild()
{
    int& k = Ring().RingTransform;
    if (k >= 1 && k <= RingTransforms)
        k += RingTransforms;
}

// Only a call that finds TemplateIndex at NoTemplate picks, using the class-4 clear count at index
// 3. Later calls keep that choice even when the record changes.
void ChooseTemplate(const ProgressRecord& record)
{
    RingState& ring = Ring();
    if (ring.TemplateIndex == NoTemplate)
        ring.TemplateIndex = TemplateChoice(record.level, record.clearCount[3]);
}

void RebuildRing(std::uint8_t* board, std::uint16_t step, std::uint32_t level)
{
    RingState& ring = Ring();
    int& k = ring.RingTransform;
    // A k of 1 to 7 means the ring already stands, so the board is left untouched. A k of 8 to 14
    // rebuilds with k - 7, and any other value draws a new number.
    if (k >= 1 && k <= RingTransforms)
        return;
    if (k > RingTransforms && k <= 2 * RingTransforms)
        k -= RingTransforms;
    else
        k = DrawSymmetryNumber();
    board[TransformCellIndex] = static_cast<std::uint8_t>(TransformBase + k);

    // Steps 0 and 1 and the boss step copy the ring unturned, even though k is still drawn and
    // stored in (7,7). Only the other steps map each cell through SymmetryMap.
    const bool turned = step != 0 && step != 1 && step != StepBoss;
    // A normal step reads TemplateIndex, so ChooseTemplate must have set it first. Otherwise
    // NoTemplate (-1) falls back to template 7.
    const Class4Template& from = step == StepBoss ? BossTemplate(level) : NormalTemplate(ring.TemplateIndex);
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            if (!IsRingCell(i, j))
                continue;
            const BoardCell to = turned ? SymmetryMap(k, i, j) : BoardCell{i, j};
            board[CellIndex(to.row, to.col)] = from.cells[CellIndex(i, j)];
        }
    }
    if (turned) {
        // The copied robot still faces left as in the template, so its cell is rewritten with the
        // facing StartFacing gives for k.
        const RobotStart robot = RobotStartOf(k);
        board[CellIndex(robot.row, robot.col)] = static_cast<std::uint8_t>(robot.facing);
    }
}

void LayStageBoard(std::uint8_t* board, const std::uint8_t* previous, const ProgressRecord& record,
                   std::uint16_t step)
{
    // Normal stages pick by the raw clear count here, not by TemplateChoice. The whole template,
    // interior included, replaces the board.
    const Class4Template& from =
        step == StepBoss ? BossTemplate(record.level) : NormalTemplate(record.clearCount[3]);
    std::memcpy(board, from.cells, sizeof from.cells);
    if (record.reloadFlag[3] == ReloadNewStage)
        return;
    // A new step of the same class keeps the program the player has written.
    for (int i = 0; i < 81; ++i)
        if (previous[i] >= RegisteredBase)
            board[i] = previous[i];
    // The loop keeps any previous cell at RegisteredBase or above. That also carries the transform
    // in (7,7), since TransformBase lies above RegisteredBase. The count cell is copied here
    // whatever its value.
    board[CountCellIndex] = previous[CountCellIndex];
}

void DrawBoardPiece(const ScreenResources& resources, int row, int col, int value)
{
    // Values 0 and above GoalCell return at once. The checks below are not exclusive: an armoured
    // robot gets the robot picture and white mark, then its armour marks on top. All of them land
    // on the same point, for example (23, 426) for cell (8,0).
    if (value == 0 || value > GoalCell)
        return;
    const int markX = 23 + 40 * col;
    const int markY = 106 + 40 * row;
    if (IsRobot(value)) {
        DrawCellPicture(row, col, resources.graphBox2);
        DrawFormatString(markX, markY, GetColor(255, 255, 255), "%s", "■■");
    }
    if (IsOpponent(value))
        DrawCellPicture(row, col, resources.graphBox4);
    // Robots 5 to 8 and the [や] opponent: the four arrow strings are printed one over another at
    // the same point.
    if ((value >= RobotFirst + ArmourYa && value <= FacingLeft + ArmourYa) || value == OpponentYa) {
        const int black = GetColor(0, 0, 0);
        for (const char* mark : {" ↑", " ↓", "←", "  →"})
            DrawFormatString(markX, markY, black, "%s", mark);
    }
    if ((value >= RobotFirst + ArmourHi && value <= RobotLast) || value == OpponentHi) {
        const int red = GetColor(255, 0, 0);
        DrawFormatString(markX, markY, red, "%s", "★★");
        DrawFormatString(markX, markY, red, "%s", "￥￥");
    }
    if (value == CrossBlock)
        DrawCellPicture(row, col, resources.graphBox7);
    else if (value == MonumentCell)
        DrawCellPicture(row, col, resources.graphBox9);
    else if (value == GoalCell)
        DrawCellPicture(row, col, resources.graphBox10);
}
