#include <array>
#include <cstdint>

#include "tests/test_support.h"
#include "tests/worlds/class1/subgame_play.h"
#include "worlds/class1/subgames.h"
#include "worlds/class1/tiles_stars.h"

namespace {

TEST(TilePatterns, TheWrongTileIsNeverInTheSeparatorOrTheLabelRow)
{
    bool leftHalf = false, rightHalf = false;
    for (int q = 1; q <= 255; ++q) {
        int row = -1, col = -1;
        ChooseWrongTile(q, row, col);
        EXPECT_TRUE(IsTileCell(row, col)) << "q " << q;
        leftHalf |= col < 4;
        rightHalf |= col > 4;
    }
    EXPECT_TRUE(leftHalf);
    EXPECT_TRUE(rightHalf);

    int row = 0, col = 0;
    ChooseWrongTile(0x3F, row, col);  // (63 / 8) + 1, 7 + 1
    EXPECT_EQ(row, 8);
    EXPECT_EQ(col, 8);
    ChooseWrongTile(0x43, row, col);  // bits above 63 do not count
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 3);
}

TEST(TilePatterns, ARowDrawSetsBothHalvesFromItsNibbles)
{
    std::array<std::uint8_t, 81> board{};
    LayOutTileRow(board.data(), 3, 0xA6);  // 1010 / 0110, a set bit is the window set
    const int a[4] = {1, 2, 1, 2};
    const int b[4] = {2, 1, 1, 2};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(board[27 + j], a[j]) << j;
        EXPECT_EQ(board[27 + 5 + j], b[j]) << j;
    }
    EXPECT_EQ(board[27 + 4], 0);  // the separator is left alone
    EXPECT_EQ(board[18], 0);      // and so are the other rows
}

TEST(TilePatterns, PicturesByValueAndPlace)
{
    const int window[4] = {12, 7, 12, 10};
    const int treasure[4] = {8, 9, 9, 6};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(TilePictureNumber(TileWindowSet, j), window[j]);
        EXPECT_EQ(TilePictureNumber(TileTreasureSet, j), treasure[j]);
    }
}

TEST(TilePatterns, SampleViewShowsThePartnersWithTheWrongOneTurnedOver)
{
    std::array<std::uint8_t, 81> board{};
    board[0] = PatternLabelA;
    board[5] = PatternLabelB;
    for (int n = 1; n <= 8; ++n)
        LayOutTileRow(board.data(), n, 0xF0);  // A all windows, B all treasures
    const int wrongRow = 2, wrongCol = 6;      // a tile of B

    struct Case {
        int row, col;
        bool sample;
        int shown;
    };
    const Case cases[] = {
        {2, 1, false, TileWindowSet},    // released: its own value
        {2, 6, false, TileTreasureSet},
        {2, 0, true, TileTreasureSet},   // left shows B
        {2, 1, true, TileWindowSet},     // ... turned over where B is wrong
        {2, 6, true, TileWindowSet},     // right shows A
        {5, 8, true, TileWindowSet},
        {0, 0, true, 0},                 // labels, separator and centre are no tiles
        {0, 5, true, 0},
        {3, 4, true, 0},
        {4, 4, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileShownValue(board.data(), c.row, c.col, c.sample, wrongRow, wrongCol), c.shown)
            << c.row << "," << c.col << (c.sample ? " sample" : "");
}

// The star paths of the catch board: yellow 16 steps in columns 0-3, blue 2 in column 4,
// green 4 in columns 5-6, red 8 in columns 7-8, each ending in row 5.
std::array<std::uint8_t, 81> StarBoard()
{
    std::array<std::uint8_t, 81> board{};
    board.fill(53);
    const int cells[][3] = {
        {1, 0, 1},  {1, 1, 2},  {1, 2, 3},  {1, 3, 4},  {2, 3, 5},  {2, 2, 6},  {2, 1, 7},
        {2, 0, 8},  {3, 0, 9},  {3, 1, 10}, {3, 2, 11}, {3, 3, 12}, {4, 3, 13}, {4, 2, 14},
        {4, 1, 15}, {5, 1, 16}, {1, 4, 1},  {5, 4, 2},  {1, 6, 1},  {3, 6, 2},  {3, 5, 3},
        {5, 5, 4},  {1, 8, 1},  {2, 8, 2},  {2, 7, 3},  {3, 7, 4},  {3, 8, 5},  {4, 8, 6},
        {4, 7, 7},  {5, 7, 8},
    };
    for (const auto& c : cells)
        board[9 * c[0] + c[1]] = static_cast<std::uint8_t>(c[2]);
    board[40] = 54;
    board[45] = CatchCircle;
    return board;
}

TEST(StarCatch, PhasesPutEachStarOnItsBottomCell)
{
    const auto board = StarBoard();
    // phase: which stars stand on their bottom cells
    const int expected[17] = {
        0,
        StarFlagBlue,                                                   // 1
        0,                                                              // 2
        StarFlagBlue | StarFlagGreen,                                   // 3
        0,                                                              // 4
        StarFlagBlue,                                                   // 5
        0,                                                              // 6
        StarFlagBlue | StarFlagGreen | StarFlagRed,                     // 7
        0,                                                              // 8
        StarFlagBlue,                                                   // 9
        0,                                                              // 10
        StarFlagBlue | StarFlagGreen,                                   // 11
        0,                                                              // 12
        StarFlagBlue,                                                   // 13
        0,                                                              // 14
        StarFlagBlue | StarFlagGreen | StarFlagRed | StarFlagYellow,    // 15
        0,                                                              // 16
    };
    for (int phase = 1; phase <= 16; ++phase)
        EXPECT_EQ(StarFlagsAt(board.data(), phase), expected[phase]) << "phase " << phase;
    EXPECT_EQ(StarShownValue(1, 0), 2);
    EXPECT_EQ(StarShownValue(16, 0), 1);
    EXPECT_EQ(StarShownValue(16, 8), 1);
    EXPECT_EQ(StarShownValue(6, 5), 3);
}

TEST(StarCatch, OnlyTheUnchangedStarBoardIsSound)
{
    auto board = StarBoard();
    board[40] = 0;  // the centre is the runner's to judge
    EXPECT_TRUE(StarBoardIsSound(board.data()));
    for (int cell : {9 * 5 + 0, 9 * 5 + 1, 9 * 1 + 4}) {  // the circle, a path's last and first cells
        auto broken = StarBoard();
        broken[cell] = 53;
        EXPECT_FALSE(StarBoardIsSound(broken.data())) << "cell " << cell;
    }
}

TEST(StarCatch, RightOnlyOnTheAskedColoursBottomCellWhileItsStarIsThere)
{
    const auto board = StarBoard();
    struct Case {
        int phase, row, col, q;
        bool right;
    };
    const Case cases[] = {
        {7, 5, 7, 4, true},     // [R]: red down at phase 7
        {8, 5, 7, 4, false},    // one step later
        {7, 5, 5, 1, true},     // [G]
        {7, 5, 5, 4, false},    // green down, but red asked
        {7, 5, 7, 1, false},    // red's cell for a green question
        {1, 5, 4, 2, true},     // [B]
        {2, 5, 4, 2, false},
        {15, 5, 1, 3, true},    // [Y]: only at phase 15
        {14, 5, 1, 3, false},
        {15, 4, 1, 3, false},   // not the bottom row
        {15, 5, 0, 3, false},   // yellow's row but a no-cell square
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarCaught(CatchCircle, c.row, c.col, StarFlagsAt(board.data(), c.phase), c.q), c.right)
            << "phase " << c.phase << " at " << c.row << "," << c.col << " q " << c.q;
    EXPECT_FALSE(StarCaught(54, 5, 7, StarFlagRed, 0));  // anything but the circle
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Played on the board.

namespace {

class TilesPlay : public SubGamePlay {
protected:
    // Starts the tile stage and plays up to the first frame that shows a set-up: the nine
    // draws, one a clock second, each differing from the one before.
    void StartWithSetUp()
    {
        const int second = SecondDrawing([](int q) { return q != 0; });
        StartStage(KindRoute, second);
        Play(fake::Idle());
        ASSERT_TRUE(TextAt("(もんだいせんたくちゅう)", 103, 126));
        ASSERT_EQ(ShownPoints(), -1);  // the choosing frame skips the score too

        std::vector<int> draws;
        int last = 256;
        for (int t = second; draws.size() < 9; ++t) {
            const int q = QuestionOfSecond(t);
            if (q != 0 && q != last)
                draws.push_back(last = q);
        }
        board.fill(0);
        ChooseWrongTile(draws[0], wrongRow, wrongCol);
        for (int n = 1; n <= 8; ++n)
            LayOutTileRow(board.data(), n, draws[n]);
        Play(fake::Idle());  // the set-up
        Play(fake::Idle());
    }

    int Shown(int row, int col, bool sample) const
    {
        const int value = TileShownValue(board.data(), row, col, sample, wrongRow, wrongCol);
        return TilePictureNumber(value, col < 4 ? col : col - 5);
    }

    // A tile of the other value than the wrong one, and another tile of the wrong one's
    // value that is not the wrong one.
    void FindTiles(int& sourceRow, int& sourceCol, int& decoyRow, int& decoyCol) const
    {
        const int wrongValue = board[9 * wrongRow + wrongCol];
        sourceRow = decoyRow = -1;
        for (int r = 1; r <= 8; ++r)
            for (int c = 0; c <= 8; ++c) {
                if (!IsTileCell(r, c) || (r == wrongRow && c == wrongCol))
                    continue;
                if (board[9 * r + c] != wrongValue && sourceRow < 0)
                    sourceRow = r, sourceCol = c;
                if (board[9 * r + c] == wrongValue && decoyRow < 0)
                    decoyRow = r, decoyCol = c;
            }
        ASSERT_GE(sourceRow, 0);
        ASSERT_GE(decoyRow, 0);
    }

    std::array<std::uint8_t, 81> board{};
    int wrongRow = 0, wrongCol = 0;
};

TEST_F(TilesPlay, SetUpAndSampleViewThenTheWrongTileRewrittenIsRightOneFrameLater)
{
    StartWithSetUp();
    ASSERT_TRUE(IsTileCell(wrongRow, wrongCol));
    for (int r = 1; r <= 8; ++r) {
        for (int c = 0; c <= 8; ++c) {
            if (c == 4)
                continue;
            EXPECT_EQ(PicturesOn(r, c), std::vector<int>{Shown(r, c, false)}) << r << "," << c;
        }
    }
    EXPECT_TRUE(TextAt("(A)", 25, 105));
    EXPECT_TRUE(TextAt("(B)", 225, 105));
    EXPECT_TRUE(TextAt("(みぎのせつめいどおりえをしゅうせいして!!)", 23, 126));

    // Holding the centre shows each half the other pattern as it should be (from the frame
    // after the press: the press itself comes halfway through the board).
    Play(fake::OnCell(4, 4, true));
    Play(fake::OnCell(4, 4, true));
    for (int r = 1; r <= 8; ++r) {
        for (int c = 0; c <= 8; ++c) {
            if (c == 4)
                continue;
            EXPECT_EQ(PicturesOn(r, c), std::vector<int>{Shown(r, c, true)}) << r << "," << c;
        }
    }
    EXPECT_TRUE(TextAt("(b)", 25, 105));
    EXPECT_TRUE(TextAt("(a)", 225, 105));
    Play(fake::OnCell(4, 4, false));
    Play(fake::Idle());
    EXPECT_TRUE(TextAt("(A)", 25, 105));

    int sourceRow, sourceCol, decoyRow, decoyCol;
    FindTiles(sourceRow, sourceCol, decoyRow, decoyCol);
    Drag(sourceRow, sourceCol, sourceRow, sourceCol);  // onto itself: the same value, nothing
    EXPECT_FALSE(TextAt("(もんだいせんたくちゅう)", 103, 126));
    Drag(sourceRow, sourceCol, 3, 4);  // onto the separator, nothing
    EXPECT_FALSE(TextAt("(もんだいせんたくちゅう)", 103, 126));

    Drag(sourceRow, sourceCol, wrongRow, wrongCol);
    EXPECT_TRUE(TextAt("(もんだいせんたくちゅう)", 103, 126));
    EXPECT_FALSE(TextAt("〇〇", 183, 243));
    Play(fake::Idle());
    EXPECT_TRUE(TextAt("〇〇", 183, 243));
    EXPECT_EQ(ShownPoints(), 1);
}

TEST_F(TilesPlay, RewritingAnyOtherTileIsWrong)
{
    StartWithSetUp();
    int sourceRow, sourceCol, decoyRow, decoyCol;
    FindTiles(sourceRow, sourceCol, decoyRow, decoyCol);
    Drag(sourceRow, sourceCol, decoyRow, decoyCol);
    EXPECT_FALSE(TextAt("××", 183, 303));
    Play(fake::Idle());
    EXPECT_TRUE(TextAt("××", 183, 303));
    EXPECT_EQ(ShownPoints(), 0);
}

class StarsPlay : public SubGamePlay {
protected:
    // The catch stage asking for the red star; the stars take a step every 5 frames from
    // phase 1, so after n frames of play the phase is 1 + n / 5.
    void StartRed() { StartStage(KindTiles, SecondDrawing([](int q) { return q != 0 && q % 4 == 0; })); }
};

TEST_F(StarsPlay, CircleDroppedWhileTheAskedStarIsDownIsRight)
{
    StartRed();
    Idle(27);
    EXPECT_TRUE(TextAt("[R]をゲット", 143, 326));
    Drag(5, 0, 5, 7);  // released on frame 30: phase 7, red on its bottom cell
    EXPECT_TRUE(TextAt("〇〇", 183, 263));
    EXPECT_EQ(ShownPoints(), 1);
}

TEST_F(StarsPlay, OneStepLateIsWrongAndTheCentreIsNoAnswer)
{
    StartRed();
    Idle(26);
    Drag(5, 0, 4, 4);  // on the centre: nothing
    EXPECT_FALSE(TextAt("〇〇", 183, 263));
    EXPECT_FALSE(TextAt("××", 183, 303));
    Idle(3);
    Drag(5, 0, 5, 7);  // frame 35: phase 8, red has moved on
    EXPECT_TRUE(TextAt("××", 183, 303));
}

TEST_F(StarsPlay, ADropOnANoCellSquareIsJudgedAndTheScorePlateIsNoCircle)
{
    record.resultBytes[0] = 0x01;  // 1 point: the score cell reads 55 like the circle
    StartRed();
    Idle(27);
    Drag(4, 4, 5, 7);  // the score plate at the right moment: no answer
    EXPECT_FALSE(TextAt("〇〇", 183, 263));
    EXPECT_FALSE(TextAt("××", 183, 303));
    Drag(5, 0, 0, 0);
    EXPECT_TRUE(TextAt("××", 183, 303));
}

}  // namespace
