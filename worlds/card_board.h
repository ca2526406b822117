// The card board shared by class 1's card seesaw and every stage of class 2: 52 cards in
// four corner areas, four escape cells on the edges and the window diamond in the middle.
// The rank sums of the areas give the position [x, y] that both puzzles steer.
#pragma once

#include <cstdint>

#include "worlds/stage_runner_frame.h"

// Cell values of the card board. 1 to 52 are cards; class 1 keeps its score in the
// centre as 54 + points, so a value is never enough to tell the score cell from a piece.
constexpr int EmptyCell = 0;
constexpr int FirstCardValue = 1;
constexpr int LastCardValue = 52;
constexpr int NoCell = 53;
constexpr int ScoreCellBase = 54;

constexpr int CenterRow = 4;
constexpr int CenterCol = 4;

// The four areas, in the order of their sums.
constexpr int AreaTopLeft = 0;
constexpr int AreaTopRight = 1;
constexpr int AreaBottomLeft = 2;
constexpr int AreaBottomRight = 3;
constexpr int AreaCellCount = 13;

struct BoardCell {
    int row;
    int col;
};

// The 13 cells of each area, row by row.
extern const BoardCell CardAreaCells[4][AreaCellCount];
// The four escape cells ("たいひばしょ").
extern const BoardCell EscapeCells[4];

// "SHDC" and "A23456789XJQK", the rank letters followed by '?' (index 13), which class 2
// shows for a hidden rank.
extern const char CardSuitLetters[5];
extern const char CardRankLetters[15];

// The start layout: whole suits in the corners, the escape cells empty, the window
// cells NoCell (class 1 puts its score cell in the centre).
extern const std::uint8_t CardTemplate[BoardCells];

// True for a card value, 1 to 52.
bool IsCardValue(int value);
// Suit 0 to 3 (spades, hearts, diamonds, clubs) and rank 1 to 13 of a card. A value that
// is no card (a damaged save file) reads as suit 0, rank 0, letters '?'.
int CardSuitIndex(int value);
int CardRank(int value);
char CardSuitLetter(int value);
char CardRankLetter(int value);
// Black for spades and clubs, red for hearts and diamonds (a GetColor value).
int CardSuitColor(int value);

bool IsEscapeCell(int row, int col);
bool IsWindowCell(int row, int col);
// True while an escape cell holds a card: the position is not evaluated meanwhile.
bool ExchangeInProgress(const std::uint8_t* board);

struct AreaSums {
    int topLeft;
    int topRight;
    int bottomLeft;
    int bottomRight;
};

struct CardPosition {
    int x;
    int y;
    bool operator==(const CardPosition&) const = default;
};

// Rank sums of the four areas; anything on an area cell that is no card counts 0.
AreaSums ComputeAreaSums(const std::uint8_t* board);
// x: right half against left half; y: upper half against lower half.
CardPosition PositionFromSums(const AreaSums& sums);
// The once-a-frame evaluation: a new position when no exchange is in progress, the last
// one kept otherwise.
void EvaluateCardPosition(const std::uint8_t* board, CardPosition& position);

// True when the board holds each of the 52 cards exactly once, each on an area or escape
// cell, every other area and escape cell empty, and every window cell but the centre
// NoCell. A board that fails this came from a damaged file and may be unsolvable.
bool CardBoardIsSound(const std::uint8_t* board);

// Move rule shared by both classes. Pick-up: a card (a non-zero value off the window
// diamond). Release: the held card moves only onto an EmptyCell, leaving its own cell
// empty; returns whether it moved.
bool CardMayPickUp(const std::uint8_t* board, int row, int col);
bool MoveCard(std::uint8_t* board, int fromRow, int fromCol, int toRow, int toCol);

// Drawing. The cell itself: a card picture, the brown empty cell, or nothing.
void DrawCardCell(const std::uint8_t* board, int row, int col, int cardGraph);
// The held card shown on the hovered cell: grey box (class 1 grey 128, class 2 195),
// the double pink outline, then its label when asked (class 1 under a white shadow).
// Without the label it is the held-piece box of class 1's other pieces too.
void DrawHeldCard(int row, int col, int value, int grey, bool whiteShadow, bool drawLabel);
// Class 1's face of the card on a cell: its letters in white, then in its suit colour.
void DrawCardFace(int row, int col, int value);
