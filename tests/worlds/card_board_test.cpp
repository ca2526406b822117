#include "worlds/card_board.h"

#include <cstring>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

class CardBoardTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        std::memcpy(board, CardTemplate, sizeof board);
    }

    bool Move(int fromRow, int fromCol, int toRow, int toCol) { return MoveCard(board, fromRow, fromCol, toRow, toCol); }

    std::uint8_t board[81];
};

struct Moves {
    const char* name;
    std::vector<std::vector<int>> moves;  // from row, from col, to row, to col
    AreaSums sums;
    CardPosition position;
};

}  // namespace

TEST_F(CardBoardTest, CardLettersSuitsRanksAndColours)
{
    struct Case {
        int value;
        int suit;
        int rank;
        const char* letters;
        int color;
    };
    const int black = fake::ColorOf(0, 0, 0);
    const int red = fake::ColorOf(255, 0, 0);
    const Case cases[] = {
        {1, 0, 1, "SA", black},   {13, 0, 13, "SK", black}, {14, 1, 1, "HA", red},
        {36, 2, 10, "DX", red},   {39, 2, 13, "DK", red},   {40, 3, 1, "CA", black},
        {52, 3, 13, "CK", black}, {24, 1, 11, "HJ", red},   {51, 3, 12, "CQ", black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CardSuitIndex(c.value), c.suit);
        EXPECT_EQ(CardRank(c.value), c.rank);
        EXPECT_EQ((std::string{CardSuitLetter(c.value), CardRankLetter(c.value)}), c.letters);
        EXPECT_EQ(CardSuitColor(c.value), c.color);
    }
    // Values no card can have (a damaged file) read safely and count nothing.
    for (int value : {0, 53, 54, 200, 255}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CardRank(value), 0);
        EXPECT_EQ(CardSuitLetter(value), '?');
        EXPECT_EQ(CardRankLetter(value), '?');
    }
    EXPECT_EQ(CardRankLetters[13], '?');
}

TEST_F(CardBoardTest, EscapeAndWindowCells)
{
    int escapes = 0, windows = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            escapes += IsEscapeCell(row, col);
            windows += IsWindowCell(row, col);
            // The template agrees: window cells NoCell, escape cells empty.
            if (IsEscapeCell(row, col)) EXPECT_EQ(board[9 * row + col], EmptyCell);
            else if (IsWindowCell(row, col)) EXPECT_EQ(board[9 * row + col], NoCell);
            else EXPECT_TRUE(IsCardValue(board[9 * row + col]));
        }
    }
    EXPECT_EQ(escapes, 4);
    EXPECT_EQ(windows, 25);
    EXPECT_TRUE(IsEscapeCell(0, 4) && IsEscapeCell(4, 0) && IsEscapeCell(4, 8) && IsEscapeCell(8, 4));
    EXPECT_TRUE(IsWindowCell(4, 4) && IsWindowCell(1, 4) && IsWindowCell(3, 2) && IsWindowCell(4, 7));
    EXPECT_FALSE(IsWindowCell(0, 4) || IsWindowCell(3, 1) || IsWindowCell(2, 6) || IsWindowCell(5, 1));
    EXPECT_TRUE(CardBoardIsSound(board));
    // The suits are laid in turns about the centre.
    EXPECT_EQ(board[9 * 0 + 8], 14);
    EXPECT_EQ(board[9 * 8 + 0], 27);
    EXPECT_EQ(board[9 * 8 + 8], 40);
}

TEST_F(CardBoardTest, MovesGiveTheSumsAndThePosition)
{
    const Moves cases[] = {
        {"template", {}, {91, 91, 91, 91}, {0, 0}},
        // K of clubs parked, ace of spades into its place, the K home to the corner.
        {"ace for king", {{5, 7, 4, 8}, {0, 0, 5, 7}, {4, 8, 0, 0}}, {103, 91, 91, 79}, {-24, 24}},
        // The game's own worked example.
        {"worked example",
         {{5, 7, 4, 8}, {0, 1, 5, 7}, {0, 7, 0, 1}, {0, 2, 0, 7}, {4, 8, 0, 2}},
         {104, 89, 91, 80},
         {-26, 22}},
        // Ace of spades for the four of diamonds: only the upper and lower halves change.
        {"one axis", {{0, 0, 0, 4}, {5, 0, 4, 0}, {0, 4, 5, 0}, {4, 0, 0, 0}}, {94, 91, 88, 91}, {0, 6}},
    };
    for (const Moves& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(board, CardTemplate, sizeof board);
        for (const auto& m : c.moves) ASSERT_TRUE(Move(m[0], m[1], m[2], m[3]));
        const AreaSums sums = ComputeAreaSums(board);
        EXPECT_EQ(sums.topLeft, c.sums.topLeft);
        EXPECT_EQ(sums.topRight, c.sums.topRight);
        EXPECT_EQ(sums.bottomLeft, c.sums.bottomLeft);
        EXPECT_EQ(sums.bottomRight, c.sums.bottomRight);
        EXPECT_EQ(PositionFromSums(sums), c.position);
        EXPECT_FALSE(ExchangeInProgress(board));
        EXPECT_TRUE(CardBoardIsSound(board));
    }
}

TEST_F(CardBoardTest, PositionHeldWhileAnEscapeCellHoldsACard)
{
    CardPosition position{0, 0};
    ASSERT_TRUE(Move(0, 0, 0, 4));
    EXPECT_TRUE(ExchangeInProgress(board));
    ASSERT_TRUE(Move(8, 8, 0, 0));  // the ace of clubs into the top left
    EvaluateCardPosition(board, position);
    EXPECT_EQ(position, (CardPosition{0, 0}));
    ASSERT_TRUE(Move(0, 4, 8, 8));
    EvaluateCardPosition(board, position);
    EXPECT_EQ(position, (CardPosition{0, 0}));  // ace for ace
    ASSERT_TRUE(Move(0, 1, 4, 0));
    EvaluateCardPosition(board, position);
    EXPECT_EQ(position, (CardPosition{0, 0}));
    ASSERT_TRUE(Move(4, 0, 8, 4));
    ASSERT_TRUE(Move(8, 4, 4, 8));
    ASSERT_TRUE(Move(4, 8, 0, 1));
    EvaluateCardPosition(board, position);
    EXPECT_EQ(position, (CardPosition{0, 0}));
}

TEST_F(CardBoardTest, PickUpAndReleaseRules)
{
    board[9 * 4 + 4] = ScoreCellBase + 5;  // class 1's score cell
    EXPECT_TRUE(CardMayPickUp(board, 0, 0));
    EXPECT_FALSE(CardMayPickUp(board, 0, 4));  // empty
    EXPECT_FALSE(CardMayPickUp(board, 1, 4));  // window
    EXPECT_FALSE(CardMayPickUp(board, 4, 4));  // the score cell, whatever its value
    board[9 * 4 + 4] = ScoreCellBase - 40;     // even a value that looks like a card
    EXPECT_FALSE(CardMayPickUp(board, 4, 4));

    std::uint8_t before[81];
    std::memcpy(before, board, sizeof board);
    EXPECT_FALSE(Move(0, 0, 0, 1));  // onto another card
    EXPECT_FALSE(Move(0, 0, 1, 4));  // onto a window cell
    EXPECT_FALSE(Move(0, 0, 0, 0));  // onto its own cell
    EXPECT_FALSE(Move(0, 0, 4, 4));  // onto the score cell
    // A window cell emptied by a damaged file still takes no card.
    board[9 * 2 + 4] = EmptyCell;
    EXPECT_FALSE(Move(0, 0, 2, 4));
    board[9 * 2 + 4] = NoCell;
    EXPECT_EQ(std::memcmp(before, board, sizeof board), 0);

    ASSERT_TRUE(Move(0, 0, 8, 4));
    EXPECT_EQ(board[9 * 8 + 4], 1);
    EXPECT_EQ(board[0], EmptyCell);
    EXPECT_TRUE(Move(0, 1, 0, 0));  // an emptied area cell takes a card
}

TEST_F(CardBoardTest, DamagedBoardsAreNotSound)
{
    struct Case {
        const char* name;
        int row, col, value;
    };
    const Case cases[] = {
        {"a card doubled", 0, 1, 1},       {"a card missing", 0, 0, EmptyCell}, {"no card value", 0, 0, 200},
        {"window cell empty", 2, 4, 0},    {"a card in the window", 2, 4, 7},   {"NoCell in an area", 0, 0, NoCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(board, CardTemplate, sizeof board);
        board[9 * c.row + c.col] = static_cast<std::uint8_t>(c.value);
        EXPECT_FALSE(CardBoardIsSound(board));
    }
    // Whatever lies on the board, the sums stay within their cells' ranks.
    std::memset(board, 255, sizeof board);
    const AreaSums sums = ComputeAreaSums(board);
    EXPECT_EQ(sums.topLeft + sums.topRight + sums.bottomLeft + sums.bottomRight, 0);
}

TEST_F(CardBoardTest, DrawsCardsEmptyCellsAndTheHeldCard)
{
    DrawCardCell(board, 0, 0, 7);
    DrawCardCell(board, 0, 4, 7);
    DrawCardCell(board, 1, 4, 7);
    DrawCardFace(8, 0, 27);
    DrawHeldCard(2, 1, 36, 128, true, true);
    const fake::Frame& frame = fake::CurrentFrame();
    ASSERT_EQ(fake::CountCalls(frame, fake::CallKind::Graph), 1);
    EXPECT_EQ(frame.calls[0].x, 41);
    EXPECT_EQ(frame.calls[0].y, 121);
    EXPECT_EQ(frame.calls[0].handle, 7);
    EXPECT_EQ(frame.calls[1].kind, fake::CallKind::Box);  // the brown escape cell
    EXPECT_EQ(frame.calls[1].x, 180);
    EXPECT_EQ(frame.calls[1].color, fake::ColorOf(185, 122, 87));
    EXPECT_EQ(frame.calls[1].x2, 221);
    EXPECT_EQ(frame.calls[2].color, fake::ColorOf(239, 228, 176));
    // The face: white first, then the suit colour two pixels on.
    EXPECT_EQ(frame.calls[3].text, "DA");
    EXPECT_EQ(frame.calls[3].x, 23);
    EXPECT_EQ(frame.calls[3].y, 423);
    EXPECT_EQ(frame.calls[4].color, fake::ColorOf(255, 0, 0));
    EXPECT_EQ(frame.calls[4].x, 25);
    // The held ten of diamonds on a grey box at (2, 1).
    EXPECT_EQ(frame.calls[5].color, fake::ColorOf(128, 128, 128));
    EXPECT_EQ(frame.calls[5].x, 60);
    EXPECT_EQ(frame.calls[5].y, 180);
    EXPECT_EQ(frame.calls[8].text, "DX");
    EXPECT_EQ(frame.calls[8].color, fake::ColorOf(255, 255, 255));
    EXPECT_EQ(frame.calls[9].x, 80);
    EXPECT_EQ(frame.calls[9].y, 202);
    EXPECT_EQ(frame.calls[9].color, fake::ColorOf(255, 0, 0));
}
