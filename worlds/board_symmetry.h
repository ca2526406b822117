// The seven symmetries of the 9 x 9 square other than the identity, under which classes 3
// and 4 lay a template on the board so that one template gives eight boards.
#pragma once

struct BoardCell {
    int row;
    int col;
};

constexpr int SymmetryCount = 7;

// A number 1 to 7, drawn from the clock's seed; a draw of 0 waits for the clock to move on.
int DrawSymmetryNumber();

// Where template cell (row, col) lies under map number (1 to 7; any other number leaves
// the cell where it is).
BoardCell SymmetryMap(int number, int row, int col);
