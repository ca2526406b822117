/*
 * Plain calculations behind そらてんびん's rules, as free functions with no shared state: whether an
 * exchange move is allowed and how it is counted, the drawn radius of a target star, the
 * boss-stage tilt check, and when the comet starts and how it is judged.
 */
#include "worlds/class2/class2_rules.h"

#include <cstdlib>

const CardPosition StarTargets[8] = {
    {168, 0}, {0, 168}, {100, 14}, {38, -44}, {-26, 22}, {-162, 4}, {-104, 24}, {42, -122},
};

bool ExchangeMoveAllowed(int escapeCount, int exchangeMoves, bool fromEscapeCell)
{
    return escapeCount + exchangeMoves < ExchangeMoveLimit || fromEscapeCell;
}

std::uint8_t CountExchangeMove(std::uint8_t exchangeMoves, bool toEscapeCell)
{
    if (toEscapeCell || exchangeMoves >= ExchangeMoveLimit)
        return exchangeMoves;
    return static_cast<std::uint8_t>(exchangeMoves + 1);
}

int StarRadius(int dx, int dy)
{
    // The radius shrinks as the position moves away from the star: dx = dy = 0 gives 18, dx = 100
    // and dy = 0 gives 7, and dx = 168 and dy = 0 gives 0, which is raised to 2.
    const int radius = (18 * (168 - dx - dy)) / 168;
    return radius < 2 ? 2 : radius;
}

bool TiltFails(int x, int y)
{
    return x <= -TiltLimit || x >= TiltLimit || y <= -TiltLimit || y >= TiltLimit;
}

bool CometMayStart(int step, int x, int y, int cometBits)
{
    if (step < 2 || step > 5 || (x == 0 && y == 0))
        return false;
    return std::abs(x) + std::abs(y) < CometRange && (cometBits & CometDoneBit) == 0;
}

int JudgeComet(CardPosition start, CardPosition now)
{
    // Sharing a strict sign on either axis fails, so a start of (10, 5) and a now of (-3, 2) fail
    // through y; only a move to the opposite quadrant survives.
    const bool sameSide = (now.x < 0 && start.x < 0) || (now.x > 0 && start.x > 0) ||
                          (now.y < 0 && start.y < 0) || (now.y > 0 && start.y > 0);
    if (sameSide)
        return CometFailed;
    if (now.x == 0 && now.y == 0)
        return CometUndecided;
    return CometSurvived;
}
