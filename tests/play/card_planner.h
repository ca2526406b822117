// How a player who has worked the card board out steers its position: which cards to
// change places, and the drags of the exchanges that do it. Shared by the card seesaw of
// the practice class and every board of そらてんびん.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/play/player.h"
#include "worlds/card_board.h"

// Two cards in different areas change places.
struct CardSwap {
    BoardCell a;
    BoardCell b;
};

// Swaps that bring the board from its position to target, each card moved at most once;
// empty when none were found within maxSwaps (or the board is at target already).
std::vector<CardSwap> PlanCardSwaps(const std::uint8_t board[81], CardPosition target, int maxSwaps);

// The board after the swaps.
void ApplySwaps(std::uint8_t board[81], const std::vector<CardSwap>& swaps);

// The drags of one exchange that makes the swaps: the first card waits on an escape cell
// until the last move, so the position is evaluated once, at the end; each other swap
// passes through a second escape cell. Four swaps stay within そらてんびん's limit of 8.
std::vector<CellDrag> ExchangeDrags(const std::vector<CardSwap>& swaps);

// Drags that bring every card parked on an escape cell back to an empty area cell.
std::vector<CellDrag> UnparkDrags(const std::uint8_t board[81]);
