// The rules of そらてんびん that are plain calculations: the exchange limit, the target
// stars, the tilt of the boss stage and the comet.
#pragma once

#include <cstdint>

#include "worlds/card_board.h"

// Escape cells in use plus counted moves of one exchange.
constexpr int ExchangeMoveLimit = 8;
// A tilt of 8 or more fails the boss stage, not 9.
constexpr int TiltLimit = 8;
// The comet starts only when |x| + |y| stays below this.
constexpr int CometRange = 88;

// Class 2's nibble of packedState.
constexpr int CometActiveBit = 1;
constexpr int CometDoneBit = 2;

// Why a class-2 frame forces a give-up.
constexpr int ForcedNone = 0;
constexpr int ForcedTilt = 1;
constexpr int ForcedComet = 2;

// The eight target stars in clear-mask bit order: reaching star i sets bit i.
extern const CardPosition StarTargets[8];

// A release onto an empty cell: allowed while the limit is not reached, and always for a
// card that comes back from an escape cell.
bool ExchangeMoveAllowed(int escapeCount, int exchangeMoves, bool fromEscapeCell);
// The count after an allowed move: a move onto an escape cell never counts, and the
// count never passes the limit.
std::uint8_t CountExchangeMove(std::uint8_t exchangeMoves, bool toEscapeCell);

// The radius of a star circle seen from a position dx, dy away from it (both >= 0).
int StarRadius(int dx, int dy);

// The boss stage tips over at 8 or more on either axis.
bool TiltFails(int x, int y);

// Whether the comet starts on this position: only in steps 2 to 5, away from [0,0], near
// enough, and not yet survived at this level.
bool CometMayStart(int step, int x, int y, int cometBits);

// The comet's judgement of a new position against the one it started at.
constexpr int CometUndecided = 0;
constexpr int CometSurvived = 1;
constexpr int CometFailed = 2;
int JudgeComet(CardPosition start, CardPosition now);
