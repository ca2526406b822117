/*
 * Plans card swaps between the four card areas that bring the board's position to a target, then
 * turns them into drags. PlanCardSwaps sums the ranks in each area and works out the area sums
 * that the target requires, with the bottom-left sum free. For the 24 cheapest choices it asks
 * GreedySwaps for a plan and keeps the shortest one. Because each card moves in at most one swap,
 * the swaps touch disjoint cells. ApplySwaps and ExchangeDrags rely on that, and UnparkDrags
 * returns cards left on escape cells.
 */
#include "tests/play/card_planner.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

struct AreaCard {
    BoardCell cell;
    int rank;
    bool used;  // moved by an earlier swap of the plan
};

using Areas = std::array<std::vector<AreaCard>, 4>;

// Per area, only cells holding a card value are kept, so an area may list fewer cards than it has
// cells.
Areas CardsByArea(const std::uint8_t board[81])
{
    Areas areas;
    for (int a = 0; a < 4; ++a)
        for (const BoardCell& cell : CardAreaCells[a]) {
            const int value = board[9 * cell.row + cell.col];
            if (IsCardValue(value))
                areas[a].push_back({cell, CardRank(value), false});
        }
    return areas;
}

// Swaps that move the area sums from `sums` to `wanted`: always the biggest transfer that
// does not overshoot, the exact one first.
bool GreedySwaps(Areas areas, std::array<int, 4> need, int maxSwaps, std::vector<CardSwap>& swaps)
{
    swaps.clear();
    // need[a] is how far area a's sum must still rise (positive) or fall (negative); the needs
    // total zero, because the wanted sums add up to the board's total.
    while (std::any_of(need.begin(), need.end(), [](int n) { return n != 0; })) {
        if (static_cast<int>(swaps.size()) >= maxSwaps)
            return false;
        int bestScore = 0;
        int bestP = -1, bestQ = -1;
        std::size_t bestI = 0, bestJ = 0;
        for (int p = 0; p < 4; ++p) {
            if (need[p] <= 0)
                continue;
            for (int q = 0; q < 4; ++q) {
                if (need[q] >= 0)
                    continue;
                // Limits the transfer so that neither area overshoots: need[p]=5 and need[q]=-3
                // allow at most 3.
                const int most = std::min(need[p], -need[q]);
                for (std::size_t i = 0; i < areas[p].size(); ++i) {
                    if (areas[p][i].used)
                        continue;
                    for (std::size_t j = 0; j < areas[q].size(); ++j) {
                        if (areas[q][j].used)
                            continue;
                        const int d = areas[q][j].rank - areas[p][i].rank;
                        if (d < 1 || d > most)
                            continue;
                        // The exact transfer ends a pair's need; otherwise the biggest.
                        const int score = d == most ? 100 + d : d;
                        // With most 3, an exact d=3 scores 103 and beats d=2, which scores 2; the
                        // strict comparison keeps the first pair found on a tie.
                        if (score > bestScore) {
                            bestScore = score;
                            bestP = p;
                            bestQ = q;
                            bestI = i;
                            bestJ = j;
                        }
                    }
                }
            }
        }
        if (bestP < 0)
            return false;
        AreaCard& low = areas[bestP][bestI];
        AreaCard& high = areas[bestQ][bestJ];
        const int d = high.rank - low.rank;
        need[bestP] -= d;
        need[bestQ] += d;
        swaps.push_back({low.cell, high.cell});
        // Marking both cards used means no later swap touches these cells again.
        low.used = true;
        high.used = true;
    }
    return true;
}

}  // namespace

std::vector<CardSwap> PlanCardSwaps(const std::uint8_t board[81], CardPosition target, int maxSwaps)
{
    const Areas areas = CardsByArea(board);
    std::array<int, 4> sums{};
    int total = 0;
    for (int a = 0; a < 4; ++a) {
        for (const AreaCard& card : areas[a])
            sums[a] += card.rank;
        total += sums[a];
    }
    // x = total - 2 (TL + BL), y = total - 2 (BL + BR).
    if ((total - target.x) % 2 != 0 || (total - target.y) % 2 != 0)
        return {};
    // left is the wanted top-left + bottom-left sum, lower the wanted bottom-left + bottom-right;
    // total 40 with target (10,6) gives left 15 and lower 17.
    const int left = (total - target.x) / 2;
    const int lower = (total - target.y) / 2;
    // One free sum: the bottom left. Try the ones that move the least first.
    std::vector<std::pair<int, int>> choices;  // cost, bottom-left sum
    for (int bl = 0; bl <= std::min(left, lower); ++bl) {
        // With those numbers, bl 5 gives {10, 13, 5, 12}, which adds up to 40 again.
        const std::array<int, 4> wanted = {left - bl, total - left - lower + bl, bl, lower - bl};
        if (wanted[AreaTopRight] < 0)
            continue;
        // cost is the total distance between the current and wanted sums, used only to order the
        // choices.
        int cost = 0;
        for (int a = 0; a < 4; ++a)
            cost += std::abs(wanted[a] - sums[a]);
        choices.emplace_back(cost, bl);
    }
    std::sort(choices.begin(), choices.end());
    std::vector<CardSwap> best;
    std::vector<CardSwap> swaps;
    const int tries = std::min<int>(static_cast<int>(choices.size()), 24);
    for (int t = 0; t < tries; ++t) {
        const int bl = choices[t].second;
        const std::array<int, 4> wanted = {left - bl, total - left - lower + bl, bl, lower - bl};
        std::array<int, 4> need{};
        for (int a = 0; a < 4; ++a)
            need[a] = wanted[a] - sums[a];
        // Once a plan is found, a later choice must use at least one swap fewer, so a tie keeps
        // the earlier, cheaper choice.
        const int limit = best.empty() ? maxSwaps : static_cast<int>(best.size()) - 1;
        // An empty plan means the target is reached already, and it is never stored.
        if (GreedySwaps(areas, need, limit, swaps) && !swaps.empty())
            best = swaps;
    }
    return best;
}

void ApplySwaps(std::uint8_t board[81], const std::vector<CardSwap>& swaps)
{
    // Swaps share no cells, so their order does not change the board.
    for (const CardSwap& s : swaps)
        std::swap(board[9 * s.a.row + s.a.col], board[9 * s.b.row + s.b.col]);
}

std::vector<CellDrag> ExchangeDrags(const std::vector<CardSwap>& swaps)
{
    std::vector<CellDrag> drags;
    if (swaps.empty())
        return drags;
    const BoardCell park = EscapeCells[0];
    const BoardCell passage = EscapeCells[1];
    const CardSwap& first = swaps.front();
    // The first card waits on the park cell; each later swap goes a to passage, b to a, passage to
    // b, so n swaps take 3n drags.
    drags.push_back({first.a.row, first.a.col, park.row, park.col});
    for (std::size_t i = 1; i < swaps.size(); ++i) {
        const CardSwap& s = swaps[i];
        drags.push_back({s.a.row, s.a.col, passage.row, passage.col});
        drags.push_back({s.b.row, s.b.col, s.a.row, s.a.col});
        drags.push_back({passage.row, passage.col, s.b.row, s.b.col});
    }
    drags.push_back({first.b.row, first.b.col, first.a.row, first.a.col});
    drags.push_back({park.row, park.col, first.b.row, first.b.col});
    return drags;
}

// Empty area cells are filled from the end of the list, one for each occupied escape cell; any
// cards beyond the empty cells stay parked.
std::vector<CellDrag> UnparkDrags(const std::uint8_t board[81])
{
    std::vector<BoardCell> empty;
    for (int a = 0; a < 4; ++a)
        for (const BoardCell& cell : CardAreaCells[a])
            if (board[9 * cell.row + cell.col] == EmptyCell)
                empty.push_back(cell);
    std::vector<CellDrag> drags;
    for (const BoardCell& escape : EscapeCells) {
        if (board[9 * escape.row + escape.col] == EmptyCell || empty.empty())
            continue;
        drags.push_back({escape.row, escape.col, empty.back().row, empty.back().col});
        empty.pop_back();
    }
    return drags;
}
