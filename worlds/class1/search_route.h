// The search questions (どこさがすン) and the sliding route (どことおるン) of the practice
// class: their rules as plain functions on the board, for the sub-game code and the tests.
#pragma once

#include <cstdint>

// Kind-1 pieces.
constexpr int SearchMark = 55;      // 〇 "さがす"
constexpr int SkipMark = 56;        // × "さがさない"
constexpr int TreasurePiece = 57;
constexpr int KeyPiece = 58;

// Kind-2 pieces.
constexpr int RouteBlock = 1;
constexpr int HiddenBlock = 2;
constexpr int RouteKey = 55;
constexpr int RouteTreasure = 56;

constexpr int SearchQuestionCount = 26;

// Where the treasure and the key can lie under a question's offset.
enum class SearchRegion { Neither, TreasureOnly, KeyOnly, Both };
enum class SearchCorner { TopLeft, TopRight, BottomLeft, BottomRight };

struct SearchQuestion {
    const char* lines[3];
    int keyRowOffset;  // the key's cell minus the treasure's cell
    int keyColOffset;
    SearchRegion region;
    SearchCorner corner;
};

struct SearchAnswerCell {
    int mark;  // SearchMark or SkipMark
    int row;
    int col;
};

const SearchQuestion& SearchQuestionAt(int index);
// A board the search can be played on: the four home pieces in place and nothing else but
// empty cells and copies of the treasure and the key (the centre aside).
bool SearchBoardIsSound(const std::uint8_t board[81]);
// The question of q with the score cell's value: (ScoreCell + q) mod 26.
int SearchQuestionIndex(int scoreCellValue, int q);
// The asked corner of the asked region, worked out from the question's offset.
SearchAnswerCell SearchAnswer(int index);

// The route question of q: the treasure's cell and the key's cell (index 9r + c).
inline int RouteTreasureCell(int q) { return q % 81; }
inline int RouteKeyCell(int q) { return (q + 50) % 81; }
// The draw of q is kept only when neither piece would land on the gap's start cell, the
// centre or the empty cell.
bool RouteQuestionFits(const std::uint8_t board[81], int q);
// A board the route can be played on: blocks, hidden blocks, a key and a treasure, and
// exactly one empty cell (the centre aside). Any other board is no route: with no block
// left no question can ever be drawn on it.
bool RouteBoardIsSound(const std::uint8_t board[81]);
// Lays out q's treasure, key and the hidden blocks on the two other corners.
void PlaceRoute(std::uint8_t board[81], int q);
// A saved board's key and treasure become blocks; the centre is the score and stays.
void ClearSavedRoute(std::uint8_t board[81]);
// After a wrong answer the key becomes a block (not the centre, whatever it shows).
void BlockRouteKey(std::uint8_t board[81]);
// Next to each other in a row or a column.
bool CellsAdjacent(int rowA, int colA, int rowB, int colB);
