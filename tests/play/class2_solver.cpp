// そらてんびん worked out: the next star planned as swaps of cards between the areas, four
// swaps an exchange; the comet fled across [0,0] in one exchange; the boss stage landed by
// taking every card off through the window while one waits on an escape cell, so that the
// board is weighed only when it is empty.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/play/card_planner.h"
#include "tests/play/player.h"
#include "worlds/class2/class2_rules.h"
#include "worlds/class2/class2_runner.h"

namespace {

// Swaps of one exchange within the limit of 8 (escape cells in use plus counted moves).
constexpr int SwapsPerExchange = 4;
// Frames to wait on a star for its clear before going on.
constexpr int ClearWaitFrames = 4;
// Positions tried for a flight from the comet, nearest first.
constexpr int FlightTries = 400;

struct Class2Memory {
    int framesOnStar = 0;
};

Class2Memory& Memory()
{
    static Class2Memory memory;
    return memory;
}

std::vector<fake::InputStep> Exchange(std::vector<CardSwap> swaps)
{
    if (swaps.size() > SwapsPerExchange)
        swaps.resize(SwapsPerExchange);
    return DragSteps(ExchangeDrags(swaps));
}

bool SharesSide(CardPosition p, CardPosition start)
{
    return (p.x < 0 && start.x < 0) || (p.x > 0 && start.x > 0) || (p.y < 0 && start.y < 0) ||
           (p.y > 0 && start.y > 0);
}

// One exchange to a position that survives the comet (or, asked to fail, one that does not).
std::vector<fake::InputStep> Flee(const std::uint8_t* board, CardPosition start, bool fail)
{
    std::vector<CardPosition> targets;
    for (int x = -200; x <= 200; x += 2)
        for (int y = -200; y <= 200; y += 2) {
            const CardPosition p{x, y};
            if (p == CardPosition{0, 0} || p == start || SharesSide(p, start) != fail)
                continue;
            targets.push_back(p);
        }
    std::sort(targets.begin(), targets.end(), [&](CardPosition a, CardPosition b) {
        return std::abs(a.x - start.x) + std::abs(a.y - start.y) < std::abs(b.x - start.x) + std::abs(b.y - start.y);
    });
    for (int i = 0; i < FlightTries && i < static_cast<int>(targets.size()); ++i) {
        const std::vector<CardSwap> swaps = PlanCardSwaps(board, targets[i], SwapsPerExchange);
        if (!swaps.empty())
            return Exchange(swaps);
    }
    return {};
}

std::vector<fake::InputStep> Land(const std::uint8_t* board)
{
    std::vector<CellDrag> drags;
    BoardCell parked{-1, -1};
    for (const BoardCell& escape : EscapeCells)
        if (IsCardValue(board[9 * escape.row + escape.col]))
            parked = escape;
    for (int a = 0; a < 4; ++a)
        for (const BoardCell& cell : CardAreaCells[a]) {
            if (!IsCardValue(board[9 * cell.row + cell.col]))
                continue;
            if (parked.row < 0) {
                parked = EscapeCells[0];
                drags.push_back({cell.row, cell.col, parked.row, parked.col});
            } else {
                drags.push_back({cell.row, cell.col, CenterRow, CenterCol});
            }
        }
    for (const BoardCell& escape : EscapeCells)
        if (IsCardValue(board[9 * escape.row + escape.col]) || (escape.row == parked.row && escape.col == parked.col))
            drags.push_back({escape.row, escape.col, CenterRow, CenterCol});
    return DragSteps(drags);
}

std::vector<fake::InputStep> Next(const ProgressRecord&, const PlayOptions& options)
{
    const Class2RunnerView view = CurrentClass2Runner();
    const RunnerFrame& frame = view.frame;
    const std::uint8_t* board = frame.StageBoard;
    if (frame.ClearCelebration != 0 || frame.HeldPiece.value != 0)
        return {};
    if (frame.step == StepBoss)
        return Land(board);
    if (ExchangeInProgress(board))
        return DragSteps(UnparkDrags(board));
    const CardPosition now = PositionFromSums(ComputeAreaSums(board));
    if (!(now == view.position))
        return {};  // weighed on the next frame
    // A star just reached shows its clear on the next frame.
    for (int i = 0; i < 8; ++i)
        if (StarTargets[i] == now && (frame.clearMask & (1u << i)) == 0 && ++Memory().framesOnStar <= ClearWaitFrames)
            return {};
    Memory().framesOnStar = 0;
    if (view.cometShown)
        return Flee(board, view.cometStart, options.failComet);
    std::vector<CardSwap> best;
    for (int i = 0; i < 8; ++i) {
        if ((frame.clearMask & (1u << i)) != 0)
            continue;
        const std::vector<CardSwap> swaps = PlanCardSwaps(board, StarTargets[i], 60);
        if (!swaps.empty() && (best.empty() || swaps.size() < best.size()))
            best = swaps;
    }
    return Exchange(best);
}

std::string Describe()
{
    const Class2RunnerView view = CurrentClass2Runner();
    const RunnerFrame& frame = view.frame;
    std::ostringstream out;
    out << "そらてんびん: step " << frame.step << ", position [" << view.position.x << "," << view.position.y
        << "], clear mask " << frame.clearMask << ", comet " << (view.cometShown ? "shown" : "not shown") << " from ["
        << view.cometStart.x << "," << view.cometStart.y << "], exchange moves " << view.exchangeMoves
        << "\nboard:\n"
        << BoardLines(frame.StageBoard, false);
    return out.str();
}

const RunnerFrame& Frame() { return CurrentClass2Runner().frame; }

}  // namespace

const ClassSolver Class2Solver = {Frame, Next, Describe};
