// たいるinたいる worked out: a route of exactly TP tiles, each sharing a colour with the one
// before, none entered twice, clear of the windows, the hot spring and the boss, found by
// a search over the board the runner holds; then the pointer jumps from tile to tile with
// the button down (only the cells it is found over count) and lets go on the treasure box.
#include <sstream>

#include "tests/play/player.h"
#include "worlds/class3/class3_runner.h"
#include "worlds/class3/class3_tiles.h"

namespace {

// The boss stage's start tile shows TP 11; every other stage 4 plus the clears here.
constexpr int BossTp = 11;
constexpr int FirstTp = 4;
// Routes tried before the search gives up.
constexpr long SearchLimit = 200000;

struct RouteSearch {
    const std::uint8_t* board;
    bool bossStage;
    int tp;
    BoardCell treasure;
    std::vector<BoardCell> route;
    bool used[81] = {};
    long tries = 0;
};

int At(const std::uint8_t* board, BoardCell c) { return board[9 * c.row + c.col]; }

bool Same(BoardCell a, BoardCell b) { return a.row == b.row && a.col == b.col; }

// A cell the route may count: a colour tile away from the windows and the hot spring.
bool Walkable(const std::uint8_t* board, int row, int col)
{
    return IsColourTile(board[9 * row + col]) && !IsWindow(row, col) && !IsHotSpring(row, col);
}

// Extends the route from `last` (its value prev) with the boss at `boss`.
bool Extend(RouteSearch& s, int prev, BoardCell boss)
{
    if (++s.tries > SearchLimit)
        return false;
    if (static_cast<int>(s.route.size()) == s.tp) {
        // Onto the treasure box: never a failure there but the hot spring's, whose boss
        // must have walked off by then.
        const BoardCell after = s.bossStage ? BossStep(boss, s.treasure.col, s.treasure.row) : boss;
        return !(IsHotSpring(s.treasure.row, s.treasure.col) && Same(after, HotSpring));
    }
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            const int value = s.board[9 * row + col];
            if (s.used[9 * row + col] || !Walkable(s.board, row, col))
                continue;
            if (IsColourTile(prev) && (prev & value) == 0)
                continue;
            BoardCell next = boss;
            if (s.bossStage) {
                next = BossStep(boss, col, row);
                if (Same(next, {row, col}))
                    continue;
            }
            s.used[9 * row + col] = true;
            s.route.push_back({row, col});
            if (Extend(s, value, next))
                return true;
            s.route.pop_back();
            s.used[9 * row + col] = false;
        }
    return false;
}

std::vector<fake::InputStep> Next(const ProgressRecord& record, const PlayOptions& options)
{
    const Class3RunnerView view = CurrentClass3Runner();
    const RunnerFrame& frame = view.frame;
    if (frame.ClearCelebration != 0 || frame.TimedMessage.frames != 0 || frame.FailurePending != 0 ||
        frame.PendingClear != 0 || view.tileHeld)
        return {};
    const bool bossStage = frame.step == StepBoss;
    // From step 2 the first hover turns the board: look before planning.
    if (frame.step >= 2 && !bossStage && view.symmetryNumber == 0)
        return {fake::OnCell(0, 0, false)};
    BoardCell start{-1, -1};
    BoardCell treasure{-1, -1};
    for (int i = 0; i < 81; ++i) {
        if (IsStartTile(frame.StageBoard[i]))
            start = {i / 9, i % 9};
        else if (frame.StageBoard[i] == TreasureBox)
            treasure = {i / 9, i % 9};
    }
    if (start.row < 0 || treasure.row < 0)
        return {};
    std::vector<fake::InputStep> steps = {fake::OnCell(start.row, start.col, true)};
    if (!options.failOnPurpose) {
        RouteSearch s{frame.StageBoard, bossStage, bossStage ? BossTp : FirstTp + record.clearCount[2], treasure, {}};
        s.used[9 * start.row + start.col] = true;
        const BoardCell boss =
            bossStage ? BossStep(view.bossPosition, start.col, start.row) : view.bossPosition;
        if (!Extend(s, At(frame.StageBoard, start), boss))
            return {};
        for (const BoardCell& c : s.route)
            steps.push_back(fake::OnCell(c.row, c.col, true));
    }
    // Asked to fail: straight onto the treasure box, with too few steps.
    steps.push_back(fake::OnCell(treasure.row, treasure.col, true));
    steps.push_back(fake::OnCell(treasure.row, treasure.col, false));
    return steps;
}

std::string Describe()
{
    const Class3RunnerView view = CurrentClass3Runner();
    const RunnerFrame& frame = view.frame;
    std::ostringstream out;
    out << "たいるinたいる: step " << frame.step << ", symmetry " << view.symmetryNumber << ", boss at ("
        << view.bossPosition.row << "," << view.bossPosition.col << "), clear mask " << frame.clearMask
        << ", failure display " << frame.TimedMessage.frames << " (reason " << frame.TimedMessage.reason
        << ")\nboard (hex):\n"
        << BoardLines(frame.StageBoard, true);
    return out.str();
}

const RunnerFrame& Frame() { return CurrentClass3Runner().frame; }

}  // namespace

const ClassSolver Class3Solver = {Frame, Next, Describe};
