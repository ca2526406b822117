// The explanations of しょうめんとっぱぁ: what a held piece, the hint button or a refused
// pick shows, the help of each command in lists A and B, the rules panel of the right
// column and the lines at the bottom left.
#pragma once

#include <cstdint>
#include <span>

#include "worlds/runner_texts_table.h"

// A text at its own place on the screen, drawn through "%s".
struct PlacedText {
    int x;
    int y;
    Ink ink;
    const char* text;
};
void DrawPlaced(std::span<const PlacedText> lines);

// The plate picture centred at (x, y).
struct PlatePoint {
    int x;
    int y;
};
void DrawPlates(std::span<const PlatePoint> points, int plateHandle);

// A ring piece held: the robot (1 to 12) or an opponent (0x0D, 0x0E).
void DrawPieceHelp(int heldValue);
// The hint button held on its own cell.
void DrawHintHelp();
// Below the three refusal lines of a refused pick.
void DrawRefusalExplanation();
// A list head held over cell (row, col), not its own: the help of the command there.
void DrawListAHelp(int row, int col, int plateHandle);
void DrawListBHelp(int row, int col, int plateHandle);

// The plates and labels of the けいい and しゃい rows, as both opened lists show them.
void DrawMultiplesRows(int plateHandle);

// The right column's rules panel.
void DrawRingRules();

// What the bottom-left lines are chosen by.
struct RingHintFacts {
    std::uint16_t step;
    std::uint32_t level;
    int clearCount;                // class 4 at this level, as the class screen counts it
    const int* clearTableRow;      // class 4's clear masks at the four levels
};
// The boss task, or before the first clear at this level the story and the level's
// conditions; nothing at a clear count of 1 or more (the step texts stand there).
void DrawRingHints(const RingHintFacts& facts);
