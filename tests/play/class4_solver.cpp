// しょうめんとっぱぁ worked out: the line of play read off the ring the runner holds, the
// shortest program found on paper (class4_planner), then typed in by the pointer: the old
// program deleted command by command, each new command dragged from its list item onto
// the registration button, and おわり dropped there to start it.
#include <algorithm>
#include <sstream>

#include "tests/play/class4_planner.h"
#include "worlds/board_symmetry.h"
#include "tests/play/player.h"
#include "worlds/class4/class4_board.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_runner.h"

namespace {

constexpr BoardCell RegisterButton = {3, 4};
constexpr BoardCell BesideTheButton = {3, 3};
constexpr BoardCell EndItem = {4, 1};
constexpr BoardCell CountCell = {1, 4};
constexpr int CountBaseValue = 0x28;
constexpr int OpponentArrowValue = 0x0D;
constexpr int OpponentFireValue = 0x0E;
constexpr int CrossBlockValue = 0x10;

// Where each command's list item lies.
BoardCell ItemCell(int code)
{
    static constexpr BoardCell cells[22] = {{5, 4}, {2, 1}, {3, 1}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {4, 1},
                                            {-1, -1}, {-1, -1}, {2, 2}, {5, 1}, {6, 1}, {6, 3}, {6, 4}, {6, 5},
                                            {6, 6}, {7, 1}, {7, 3}, {7, 4}, {7, 5}, {7, 6}};
    return cells[code];
}

bool OnBoard(int row, int col) { return row >= 0 && row < 9 && col >= 0 && col < 9; }

// The line from the goal corner (place 0) to the × corner (place 8), read off the ring.
struct Line {
    BoardCell places[line_play::LinePlaces];
    line_play::LineState state;
    line_play::LineRules rules;
};

bool ReadLine(const std::uint8_t* board, std::uint32_t level, Line& line)
{
    int robot = -1;
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9, c = i % 9;
        if ((r == 0 || r == 8 || c == 0 || c == 8) && board[i] >= 1 && board[i] <= 12)
            robot = i;
    }
    if (robot < 0)
        return false;
    const int value = board[robot];
    const int facing = (value - 1) % 4 + 1;
    static constexpr int steps[5][2] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    const int dr = steps[facing][0], dc = steps[facing][1];
    const int r0 = robot / 9, c0 = robot % 9;
    int toGoal = 0;
    while (OnBoard(r0 + dr * (toGoal + 1), c0 + dc * (toGoal + 1)))
        ++toGoal;
    const int goalRow = r0 + dr * toGoal, goalCol = c0 + dc * toGoal;
    for (int p = 0; p < line_play::LinePlaces; ++p) {
        line.places[p] = {goalRow - dr * p, goalCol - dc * p};
        if (!OnBoard(line.places[p].row, line.places[p].col))
            return false;
        const int v = board[9 * line.places[p].row + line.places[p].col];
        line.state.opponents[p] = v == OpponentArrowValue  ? line_play::PlaceArrow
                                  : v == OpponentFireValue ? line_play::PlaceFire
                                                           : line_play::PlaceEmpty;
    }
    const BoardCell cross = line.places[line_play::LinePlaces - 1];
    if (board[9 * cross.row + cross.col] != CrossBlockValue)
        return false;
    line.state.robot = toGoal;
    line.state.armour = value > 8 ? line_play::PlaceFire : value > 4 ? line_play::PlaceArrow : line_play::PlaceEmpty;
    // Right turns from the robot's facing until it faces the board's inside.
    const bool three = facing == 1 ? c0 != 0 : facing == 2 ? r0 != 0 : facing == 3 ? c0 == 0 : r0 == 0;
    line.rules.level = level;
    line.rules.neededTurns = three ? 3 : 1;
    for (int p = 0; p < line_play::LinePlaces; ++p)
        line.rules.passOrder[p] = p;
    std::sort(line.rules.passOrder.begin(), line.rules.passOrder.end(), [&](int a, int b) {
        return 9 * line.places[a].row + line.places[a].col < 9 * line.places[b].row + line.places[b].col;
    });
    return true;
}

// The ring stands as its template laid it, under a transform drawn for this stage.
bool RingReady() { return Ring().TemplateIndex >= 0 && Ring().RingTransform >= 1 && Ring().RingTransform <= 7; }

CellDrag DragTo(BoardCell from, BoardCell to) { return {from.row, from.col, to.row, to.col}; }

std::vector<fake::InputStep> Next(const ProgressRecord& record, const PlayOptions& options)
{
    const RunnerFrame& frame = Class4RunnerFrame();
    if (frame.ClearCelebration != 0 || frame.TimedMessage.frames != 0 || frame.FailurePending != 0 ||
        frame.PendingClear != 0 || Program().ProgramRunning != 0 || !RingReady())
        return {};
    Line line;
    if (!ReadLine(frame.StageBoard, record.level, line))
        return {};
    // Asked to fail: a program that stands still and ends.
    const std::vector<int> program =
        options.failOnPurpose ? std::vector<int>{line_play::CmdNone} : line_play::PlanProgram(line.state, line.rules);
    if (program.empty())
        return {};
    std::vector<CellDrag> drags;
    const int count = frame.StageBoard[9 * CountCell.row + CountCell.col];
    for (int n = count >= CountBaseValue ? count - CountBaseValue : count; n > 0; --n)
        drags.push_back(DragTo(RegisterButton, BesideTheButton));
    for (int code : program)
        drags.push_back(DragTo(ItemCell(code), RegisterButton));
    drags.push_back(DragTo(EndItem, RegisterButton));
    return DragSteps(drags);
}

std::string Describe()
{
    const RunnerFrame& frame = Class4RunnerFrame();
    std::ostringstream out;
    out << "しょうめんとっぱぁ: step " << frame.step << ", program "
        << (Program().ProgramRunning != 0 ? "running" : "stopped") << ", template " << Ring().TemplateIndex
        << ", transform " << Ring().RingTransform << ", clear mask " << frame.clearMask
        << ", failure display " << frame.TimedMessage.frames << " (reason " << frame.TimedMessage.reason
        << ")\nboard (hex):\n"
        << BoardLines(frame.StageBoard, true);
    return out.str();
}

}  // namespace

const ClassSolver Class4Solver = {Class4RunnerFrame, Next, Describe};
