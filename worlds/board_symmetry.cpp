#include "worlds/board_symmetry.h"

#include "frame/platform.h"

namespace {

int SeededDraw()
{
    DATEDATA now{};
    GetDateTime(&now);
    SRand(now.Min * 60 + now.Sec);
    return GetRand(SymmetryCount);
}

}  // namespace

int DrawSymmetryNumber()
{
    // The seed only changes with the clock's second, so a 0 means waiting for the next one.
    int number = SeededDraw();
    while (number == 0) {
        WaitTimer(80);
        number = SeededDraw();
    }
    return number;
}

BoardCell SymmetryMap(int number, int row, int col)
{
    switch (number) {
    case 1: return {row, 8 - col};
    case 2: return {8 - row, col};
    case 3: return {8 - row, 8 - col};
    case 4: return {col, row};
    case 5: return {col, 8 - row};
    case 6: return {8 - col, row};
    case 7: return {8 - col, 8 - row};
    default: return {row, col};
    }
}
