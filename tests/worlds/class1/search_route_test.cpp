#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "tests/test_support.h"
#include "tests/worlds/class1/subgame_play.h"
#include "worlds/class1/subgames.h"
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

// One cell of an otherwise sound board changed, as a damaged file might have it.
struct Damage {
    const char* what;
    int cell;
    std::uint8_t value;
};

TEST(RouteQuestions, OnlyARouteWithOneGapIsSound)
{
    auto board = NewRouteBoard();
    EXPECT_TRUE(RouteBoardIsSound(board.data()));
    PlaceRoute(board.data(), 10);  // a question on the board, as a save keeps it
    EXPECT_TRUE(RouteBoardIsSound(board.data()));
    board[40] = 0;  // the centre is the runner's to judge
    EXPECT_TRUE(RouteBoardIsSound(board.data()));

    const Damage damaged[] = {
        {"no gap", 31, RouteBlock},
        {"a second gap", 0, 0},
        {"a no-cell square", 0, 53},
        {"a card", 80, 17},
    };
    for (const Damage& c : damaged) {
        auto broken = NewRouteBoard();
        broken[c.cell] = c.value;
        EXPECT_FALSE(RouteBoardIsSound(broken.data())) << c.what;
    }
    std::array<std::uint8_t, 81> empty{};
    empty[40] = 54;
    EXPECT_FALSE(RouteBoardIsSound(empty.data()));
}

TEST(SearchQuestions, OnlyTheHomePiecesAndCopiesMakeASoundBoard)
{
    std::array<std::uint8_t, 81> board{};
    std::memcpy(board.data(), Class1Templates[KindSearch], 81);
    EXPECT_TRUE(SearchBoardIsSound(board.data()));
    board[10] = TreasurePiece;  // copies lie anywhere
    board[20] = KeyPiece;
    board[40] = 0;              // the centre is the runner's to judge
    EXPECT_TRUE(SearchBoardIsSound(board.data()));

    const Damage damaged[] = {
        {"the 〇 gone", 9 * 8 + 3, 0},
        {"the treasure's home empty", 9 * 8 + 0, 0},
        {"a × away from home", 30, SkipMark},
        {"a no-cell square", 30, 53},
    };
    for (const Damage& c : damaged) {
        std::array<std::uint8_t, 81> broken{};
        std::memcpy(broken.data(), Class1Templates[KindSearch], 81);
        broken[c.cell] = c.value;
        EXPECT_FALSE(SearchBoardIsSound(broken.data())) << c.what;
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

// ---------------------------------------------------------------------------------------
// Played on the board.

namespace {

class SearchPlay : public SubGamePlay {
protected:
    // The question whose three lines the last frame shows, or -1.
    int ShownQuestion()
    {
        for (int i = 0; i < SearchQuestionCount; ++i) {
            const SearchQuestion& question = SearchQuestionAt(i);
            if (TextAt(question.lines[0], 23, 146) && TextAt(question.lines[1], 23, 166) &&
                TextAt(question.lines[2], 23, 186))
                return i;
        }
        return -1;
    }
    static int HomeOf(int mark) { return mark == SearchMark ? 3 : 5; }
};

TEST_F(SearchPlay, TheAskedMarkOnTheAnswerCellIsRightAnythingElseWrong)
{
    const int second = SecondDrawing([](int q) { return q != 0; });
    StartStage(KindCards, second);
    Play(fake::Idle());
    const int first = SearchQuestionIndex(ScoreBase, QuestionOfSecond(second));
    ASSERT_EQ(ShownQuestion(), first);

    const SearchAnswerCell answer = SearchAnswer(first);
    Drag(8, HomeOf(answer.mark), answer.row, answer.col);
    EXPECT_TRUE(TextAt("〇〇", 183, 263));
    EXPECT_EQ(ShownPoints(), 4);
    // The mark stays at home and the cell it was dropped on stays empty.
    Play(fake::Idle());
    EXPECT_EQ(PicturesOn(8, HomeOf(answer.mark)), std::vector<int>{answer.mark == SearchMark ? 10 : 7});
    EXPECT_TRUE(PicturesOn(answer.row, answer.col).empty());

    // The next question, once the clock has moved on; the other mark on its cell is wrong.
    Idle(14);
    const int next = ShownQuestion();
    ASSERT_NE(next, -1);
    const SearchAnswerCell nextAnswer = SearchAnswer(next);
    const int otherMark = nextAnswer.mark == SearchMark ? SkipMark : SearchMark;
    Drag(8, HomeOf(otherMark), nextAnswer.row, nextAnswer.col);
    EXPECT_TRUE(TextAt("××", 183, 303));
    EXPECT_EQ(ShownPoints(), 4);  // Lv.1 keeps the points
}

TEST_F(SearchPlay, TreasureAndKeyGiveOutCopiesThatMarksCannotBeDroppedOn)
{
    StartStage(KindCards, SecondDrawing([](int q) { return q != 0; }));
    Drag(8, 0, 2, 2);  // a copy of the treasure
    Drag(2, 2, 3, 3);  // the copy moves on
    Drag(8, 8, 6, 6);  // a copy of the key
    Play(fake::Idle());
    EXPECT_EQ(PicturesOn(8, 0), std::vector<int>{8});
    EXPECT_TRUE(PicturesOn(2, 2).empty());
    EXPECT_EQ(PicturesOn(3, 3), std::vector<int>{8});
    EXPECT_EQ(PicturesOn(6, 6), std::vector<int>{14});
    EXPECT_EQ(PicturesOn(8, 8), std::vector<int>{14});

    Drag(8, 3, 3, 3);  // a mark on a copy is no answer
    EXPECT_FALSE(TextAt("〇〇", 183, 263));
    EXPECT_FALSE(TextAt("××", 183, 303));
    EXPECT_EQ(ShownPoints(), 0);
}

TEST_F(SearchPlay, TheScorePlateStaysInTheCentreWhateverItsPointsReadLike)
{
    record.resultBytes[0] = 0x07;  // three clears: 3 points, the value of the treasure
    StartStage(KindCards, SecondDrawing([](int q) { return q != 0; }));
    Play(fake::Idle());
    ASSERT_EQ(ShownPoints(), 3);
    Drag(4, 4, 2, 2);
    Play(fake::OnCell(2, 2, false));
    EXPECT_TRUE(PicturesOn(2, 2).empty());
    EXPECT_EQ(PicturesOn(4, 4), std::vector<int>{13});
    EXPECT_EQ(ShownPoints(), 3);
}

class RoutePlay : public SubGamePlay {
protected:
    // A saved route board: blocks and one gap at (4, 6), with a leftover key and treasure
    // from the question that was under way.
    void SavedBoard(int centre)
    {
        std::memset(record.boardBytes, RouteBlock, 81);
        record.boardBytes[9 * 4 + 6] = 0;
        record.boardBytes[70] = RouteKey;
        record.boardBytes[71] = RouteTreasure;
        record.boardBytes[ScoreCellIndex] = static_cast<std::uint8_t>(centre);
        record.packedState = WithPackedField(record.packedState, 1, KindRoute);
        // q = 10: treasure (1, 1), key (6, 6), hidden blocks on (1, 6) and (6, 1).
        StartClockAt(SecondDrawing([](int q) { return q == 10; }));
        Play(fake::Idle());
    }

    // Walks the gap along the path (its first cell is the gap): each next block slides back
    // into the gap.
    void MoveGap(std::initializer_list<std::array<int, 2>> path)
    {
        const std::array<int, 2>* gap = path.begin();
        for (const std::array<int, 2>* next = gap + 1; next != path.end(); gap = next++)
            Drag((*next)[0], (*next)[1], (*gap)[0], (*gap)[1]);
    }
};

TEST_F(RoutePlay, KeyBroughtToTheTreasureByAdjacentMovesIsRight)
{
    SavedBoard(ScoreBase + 1);  // 1 point: the score cell reads like a key
    Play(fake::OnCell(0, 0, false));
    EXPECT_EQ(PicturesOn(7, 7), std::vector<int>{2});  // the saved key is a block now
    EXPECT_EQ(PicturesOn(7, 8), std::vector<int>{2});  // and so is the saved treasure
    EXPECT_EQ(PicturesOn(1, 1), std::vector<int>{8});
    EXPECT_EQ(PicturesOn(6, 6), std::vector<int>{14});
    EXPECT_EQ(PicturesOn(1, 6), std::vector<int>{2});  // hidden: no fireworks over a cell
    EXPECT_EQ(PicturesOn(6, 1), std::vector<int>{2});
    EXPECT_EQ(ShownPoints(), 1);

    Drag(6, 6, 4, 6);  // the key two cells away
    Drag(5, 5, 4, 6);  // a block diagonally
    Drag(4, 8, 4, 6);  // a block two cells away
    Drag(4, 5, 4, 6);  // a block into the adjacent empty cell ...
    Play(fake::OnCell(0, 0, false));
    EXPECT_EQ(PicturesOn(4, 6), std::vector<int>{2});
    EXPECT_TRUE(PicturesOn(4, 5).empty());
    Drag(4, 6, 4, 5);  // ... and back
    Play(fake::OnCell(0, 0, false));
    EXPECT_EQ(PicturesOn(6, 6), std::vector<int>{14});
    EXPECT_TRUE(PicturesOn(4, 6).empty());
    EXPECT_EQ(PicturesOn(5, 5), std::vector<int>{2});
    EXPECT_EQ(PicturesOn(4, 8), std::vector<int>{2});
    EXPECT_EQ(PicturesOn(4, 5), std::vector<int>{2});

    // The key goes up column 6 and along row 2, the gap always led round in front of it.
    MoveGap({{4, 6}, {5, 6}});
    Drag(6, 6, 5, 6);
    MoveGap({{6, 6}, {6, 7}, {5, 7}, {4, 7}, {4, 6}});
    Drag(5, 6, 4, 6);
    MoveGap({{5, 6}, {5, 7}, {4, 7}, {3, 7}, {3, 6}});
    Drag(4, 6, 3, 6);
    MoveGap({{4, 6}, {4, 7}, {3, 7}, {2, 7}, {2, 6}});
    Drag(3, 6, 2, 6);
    MoveGap({{3, 6}, {3, 5}, {2, 5}});
    Drag(2, 6, 2, 5);
    MoveGap({{2, 6}, {3, 6}, {3, 5}, {3, 4}, {2, 4}});
    Drag(2, 5, 2, 4);
    MoveGap({{2, 5}, {3, 5}, {3, 4}, {3, 3}, {2, 3}});
    Drag(2, 4, 2, 3);
    MoveGap({{2, 4}, {3, 4}, {3, 3}, {3, 2}, {2, 2}});
    Drag(2, 3, 2, 2);
    MoveGap({{2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}});
    Drag(2, 2, 2, 1);
    Play(fake::OnCell(0, 0, false));
    EXPECT_EQ(PicturesOn(2, 1), std::vector<int>{14});
    EXPECT_TRUE(PicturesOn(2, 2).empty());
    EXPECT_FALSE(TextAt("〇〇", 183, 263));

    Drag(2, 1, 1, 1);
    EXPECT_TRUE(TextAt("〇〇", 183, 263));
    EXPECT_EQ(ShownPoints(), 17);  // 1 + 2 + 16 - 2
    Play(fake::OnCell(0, 0, false));
    EXPECT_EQ(PicturesOn(2, 1), std::vector<int>{2});  // the key became a block
    EXPECT_EQ(PicturesOn(1, 1), std::vector<int>{2});  // and the treasure's cell too
    EXPECT_EQ(PicturesOn(4, 4), std::vector<int>{13});
}

TEST_F(RoutePlay, PressingAHiddenBlockIsWrongAtOnceAndSparesTheScore)
{
    SavedBoard(ScoreBase + 1);

    // Fireworks while the centre is held.
    Play(fake::OnCell(4, 4, true));
    EXPECT_EQ(PicturesOn(1, 6), (std::vector<int>{2, 1}));
    Play(fake::OnCell(4, 4, false));
    EXPECT_EQ(PicturesOn(4, 4), std::vector<int>{13});

    Play(fake::OnCell(6, 1, true));  // judged on the press
    EXPECT_TRUE(TextAt("××", 183, 303));
    EXPECT_EQ(PicturesOn(1, 6), (std::vector<int>{2, 1}));
    EXPECT_EQ(ShownPoints(), 1);
    Play(fake::OnCell(6, 1, false));
    EXPECT_EQ(PicturesOn(6, 6), std::vector<int>{2});  // the key became a block
    EXPECT_EQ(PicturesOn(1, 1), std::vector<int>{2});  // the treasure's cell too
    EXPECT_EQ(PicturesOn(4, 4), std::vector<int>{13});
    EXPECT_EQ(ShownPoints(), 1);

    // Quitting writes the board back: the score cell still holds its point.
    ASSERT_EQ(Play(fake::Keys({KEY_INPUT_Q})), RunnerQuit);
    EXPECT_EQ(record.boardBytes[ScoreCellIndex], ScoreBase + 1);
    EXPECT_EQ(record.boardBytes[9 * 6 + 1], HiddenBlock);
}

// At 1 point the score cell reads 55 like the key, at 2 points 56 like the treasure:
// holding that piece shows the fireworks as holding the centre does, a hint for a player
// who is down to nothing; any other piece does not. One process per case, since the
// runner keeps its stage between calls.
struct HeldPieceCase {
    const char* name;
    int points;
    int row, col;
    bool fireworks;
};
void PrintTo(const HeldPieceCase& c, std::ostream* os) { *os << c.name; }

class RouteFireworks : public RoutePlay, public testing::WithParamInterface<HeldPieceCase> {};

TEST_P(RouteFireworks, ShowWhileThePieceHeldReadsLikeTheScore)
{
    const HeldPieceCase c = GetParam();
    SavedBoard(ScoreBase + c.points);
    ASSERT_EQ(ShownPoints(), c.points);
    Play(fake::OnCell(c.row, c.col, true));
    EXPECT_EQ(PicturesOn(1, 6), c.fireworks ? (std::vector<int>{2, 1}) : std::vector<int>{2});
    Play(fake::OnCell(c.row, c.col, false));
    EXPECT_EQ(PicturesOn(1, 6), std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(HeldPieces, RouteFireworks,
                         testing::Values(HeldPieceCase{"KeyAtOnePoint", 1, 6, 6, true},
                                         HeldPieceCase{"TreasureAtOnePoint", 1, 1, 1, false},
                                         HeldPieceCase{"BlockAtOnePoint", 1, 5, 5, false},
                                         HeldPieceCase{"TreasureAtTwoPoints", 2, 1, 1, true},
                                         HeldPieceCase{"KeyAtTwoPoints", 2, 6, 6, false},
                                         HeldPieceCase{"KeyAtThreePoints", 3, 6, 6, false}),
                         [](const testing::TestParamInfo<HeldPieceCase>& info) { return info.param.name; });

}  // namespace
