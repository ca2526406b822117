#include <array>
#include <cstdint>

#include "tests/test_support.h"
#include "worlds/class1/search_route.h"

namespace {

TEST(SearchQuestions, EachAnswerIsTheAskedCornerOfItsRegion)
{
    // mark, row, col of questions 0 to 25, as the class answers them.
    const SearchAnswerCell expected[SearchQuestionCount] = {
        {SkipMark, 8, 6},   {SkipMark, 0, 6},   {SkipMark, 8, 2},   {SkipMark, 0, 2},
        {SearchMark, 5, 2}, {SearchMark, 5, 8}, {SearchMark, 0, 2}, {SearchMark, 0, 8},
        {SearchMark, 8, 6}, {SearchMark, 3, 0}, {SearchMark, 3, 6}, {SearchMark, 6, 7},
        {SearchMark, 6, 0}, {SearchMark, 0, 7}, {SearchMark, 0, 0}, {SearchMark, 8, 1},
        {SearchMark, 2, 8}, {SearchMark, 2, 1}, {SearchMark, 6, 3}, {SearchMark, 6, 5},
        {SearchMark, 6, 3}, {SearchMark, 2, 3}, {SearchMark, 5, 2}, {SearchMark, 5, 6},
        {SearchMark, 3, 6}, {SearchMark, 5, 2},
    };
    for (int i = 0; i < SearchQuestionCount; ++i) {
        const SearchAnswerCell answer = SearchAnswer(i);
        EXPECT_EQ(answer.mark, expected[i].mark) << "question " << i;
        EXPECT_EQ(answer.row, expected[i].row) << "question " << i;
        EXPECT_EQ(answer.col, expected[i].col) << "question " << i;
    }
}

TEST(SearchQuestions, IndexTakesTheScoreCellAndTheWholeQ)
{
    EXPECT_EQ(SearchQuestionIndex(54, 1), 3);     // 55 mod 26
    EXPECT_EQ(SearchQuestionIndex(54, 255), 23);  // 309 mod 26
    EXPECT_EQ(SearchQuestionIndex(177, 26), 21);
    EXPECT_STREQ(SearchQuestionAt(0).lines[0], "おたからはカギの7つひだり…");
    EXPECT_STREQ(SearchQuestionAt(25).lines[2], "ひだりしたは?");
}

std::array<std::uint8_t, 81> NewRouteBoard()
{
    std::array<std::uint8_t, 81> board{};
    board.fill(RouteBlock);
    board[31] = 0;   // the gap (3, 4)
    board[40] = 54;  // the score, 0 points
    return board;
}

TEST(RouteQuestions, DrawIsKeptOnlyWhereBothPiecesFitOnBlocks)
{
    struct Case {
        int q;
        bool fits;
    };
    const Case cases[] = {
        {10, true},    // treasure (1, 1), key (6, 6)
        {100, true},   // treasure (2, 1), key (7, 6)
        {31, false},   // treasure on the gap's start cell
        {62, false},   // key on the gap's start cell
        {40, false},   // treasure on the centre
        {71, false},   // key on the centre
        {121, false},  // treasure on the centre again (121 mod 81)
        {24, true},
    };
    auto board = NewRouteBoard();
    for (const Case& c : cases)
        EXPECT_EQ(RouteQuestionFits(board.data(), c.q), c.fits) << "q " << c.q;

    // The gap has moved on: a piece may not land on the empty cell either.
    board[31] = RouteBlock;
    board[24] = 0;
    EXPECT_FALSE(RouteQuestionFits(board.data(), 24));  // treasure on the empty cell
    EXPECT_FALSE(RouteQuestionFits(board.data(), 55));  // key (105 mod 81 = 24) on it
    EXPECT_FALSE(RouteQuestionFits(board.data(), 31));  // (3, 4) is never used, blocked or not
}

TEST(RouteQuestions, PlacementHidesBlocksOnTheOtherCornersButNotTheCentreOrTheGap)
{
    auto board = NewRouteBoard();
    PlaceRoute(board.data(), 10);
    EXPECT_EQ(board[10], RouteTreasure);
    EXPECT_EQ(board[60], RouteKey);
    EXPECT_EQ(board[9 * 1 + 6], HiddenBlock);
    EXPECT_EQ(board[9 * 6 + 1], HiddenBlock);

    board = NewRouteBoard();
    PlaceRoute(board.data(), 44);  // treasure (4, 8), key (1, 4): one corner is the centre
    EXPECT_EQ(board[44], RouteTreasure);
    EXPECT_EQ(board[13], RouteKey);
    EXPECT_EQ(board[40], 54);
    EXPECT_EQ(board[9 * 1 + 8], HiddenBlock);

    board = NewRouteBoard();
    PlaceRoute(board.data(), 35);  // treasure (3, 8), key (0, 4): one corner is the gap
    EXPECT_EQ(board[31], 0);
    EXPECT_EQ(board[8], HiddenBlock);
}

TEST(RouteQuestions, KeyAndTreasureBecomeBlocksButTheScoreCellKeepsItsPoints)
{
    for (int scoreValue : {55, 56}) {  // 1 and 2 points read like the key and the treasure
        auto board = NewRouteBoard();
        board[40] = static_cast<std::uint8_t>(scoreValue);
        PlaceRoute(board.data(), 10);
        BlockRouteKey(board.data());
        EXPECT_EQ(board[60], RouteBlock);
        EXPECT_EQ(board[10], RouteTreasure);
        EXPECT_EQ(board[40], scoreValue);

        ClearSavedRoute(board.data());
        EXPECT_EQ(board[10], RouteBlock);
        EXPECT_EQ(board[40], scoreValue);
    }
}

TEST(RouteQuestions, OnlyRowAndColumnNeighboursAreAdjacent)
{
    EXPECT_TRUE(CellsAdjacent(3, 4, 2, 4));
    EXPECT_TRUE(CellsAdjacent(3, 4, 4, 4));
    EXPECT_TRUE(CellsAdjacent(3, 4, 3, 3));
    EXPECT_TRUE(CellsAdjacent(3, 4, 3, 5));
    EXPECT_FALSE(CellsAdjacent(3, 4, 3, 4));
    EXPECT_FALSE(CellsAdjacent(3, 4, 2, 5));  // diagonal
    EXPECT_FALSE(CellsAdjacent(3, 4, 1, 4));  // two away
    EXPECT_FALSE(CellsAdjacent(3, 8, 4, 0));  // next index, other row
}

}  // namespace
