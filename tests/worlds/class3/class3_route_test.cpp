#include <vector>

#include "tests/worlds/class3/class3_test_support.h"

namespace {

// The start tile at (4,4): "TP%d" alone, or the count above it while a route is dragged.
constexpr int StartTextX = 23 + 40 * 4;
constexpr int StartTextY = 106 + 40 * 4;

TEST_F(Class3Test, TheTp4RouteClearsWithBitZeroAndItsBonusTileRaisesTheStockUntilTheClear)
{
    Lay(1);
    EXPECT_EQ(FaceText(Last(), 4, 4), "TP4");
    EXPECT_TRUE(Shows("ポイント(おまけ12):12"));
    Hold(1, {StartCell, {4, 5}, {3, 4}, {2, 5}});
    EXPECT_TRUE(Shows("ポイント(おまけ12):12"));
    Hold(1, {{2, 6}});  // R, G and Y: the bonus tile
    EXPECT_TRUE(Shows("ポイント(おまけ16):16"));
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 4/");
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY + 17), "TP4");
    Hold(1, {TemplateTreasure});
    ASSERT_EQ(Release(1, TemplateTreasure), RunnerContinue);

    // The next frame takes the clear; the bonus goes with it.
    ASSERT_EQ(Run(1), RunnerContinue);
    EXPECT_TRUE(Shows("おたから[1つめ]ゲット!!"));
    EXPECT_EQ(PackedField(record.packedClears, 3), 1);
    const fake::Frame firstCelebrationFrame = Last();
    // The stock lines come before the clear record: they count the clear from the next frame.
    ASSERT_EQ(Run(1), RunnerContinue);
    EXPECT_TRUE(Shows("おたからゲット    :1"));
    EXPECT_TRUE(Shows("ポイント(おまけ12):16"));
    // The treasure jumps up and right, with green lines from the heading and the counter.
    const int green = fake::ColorOf(0, 255, 0);
    bool raised = false;
    for (const fake::Call& call : firstCelebrationFrame.calls)
        raised = raised || (call.kind == fake::CallKind::Graph && call.handle == Picture(8) && call.x == 283 &&
                            call.y == 239);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(LineTo(firstCelebrationFrame, 65, 470, 260, 220, green));
    EXPECT_TRUE(LineTo(firstCelebrationFrame, 390, 36, 299, 259, green));

    int frames = 0;
    EXPECT_EQ(RunUntilResult(1, frames), 0x01);
    EXPECT_EQ(frames, 98);
    EXPECT_EQ(record.clearMask[2], 0x01);
    EXPECT_EQ(record.resultBytes[4 * 2 + 0], 0x01);
}

TEST_F(Class3Test, EachRuleBreakIsChargedOnceAtItsCellAndDropsTheRouteAfterItsDisplay)
{
    constexpr BoardCell None = {-1, -1};
    struct Case {
        const char* name;
        std::vector<BoardCell> held;  // after the press on the start tile
        BoardCell release;            // where the button comes up, or None
        int reason;
        const char* line;
        BoardCell failed;
        BoardCell yellowTo;  // the route's last counted cell, or None
        int fails;           // the class's field of packedFails after the failure
        int frames;          // of the display
        const char* count;   // on the start tile during the display of a release
    };
    const Case cases[] = {
        {"no common colour", {{4, 5}, {3, 5}}, None, 1, "--まえとおなじR/G/B/Yが1つもないよ!!", {3, 5}, {4, 5}, 1, 100, ""},
        {"a counted cell again", {{4, 5}, {3, 4}, {2, 5}, {4, 5}}, None, 2, "--すでにとおったところだよ!!", {4, 5},
         None, 1, 100, ""},
        {"the RGBY area left elsewhere", {{4, 5}, {5, 5}, {5, 4}}, None, 3, "--RGBYにうつるまえのいちとちがうよ!!",
         {5, 4}, {4, 5}, 1, 100, ""},
        {"a fifth tile", {{4, 5}, {3, 4}, {2, 4}, {2, 3}, {3, 3}}, None, 4, "--すすんだかずがTPとちがうよ!!", {3, 3},
         None, 1, 100, ""},
        // The first step is diagonal, and counts.
        {"released on the treasure after three steps", {{3, 4}, {2, 5}, {2, 6}, {3, 6}}, {3, 6}, 4,
         "--すすんだかずがTPとちがうよ!!", {3, 6}, None, 1, 100, " 3/"},
        // Moving and releasing in one frame: the move from the RGBY area is not charged too.
        {"released on the treasure straight from the RGBY area", {{4, 5}, {5, 5}}, {3, 6}, 4,
         "--すすんだかずがTPとちがうよ!!", {3, 6}, None, 1, 100, " 1/"},
        {"a window", {{4, 5}, {3, 4}, {2, 5}, {2, 6}, {2, 7}}, None, 8, "--まさかまどからおちるなんて!!", {2, 7}, None,
         15, 100, ""},
        {"the hot spring", {{7, 7}}, None, 7, "--おんせんにはボスがいるんだよ!!", {7, 7}, None, 15, 150, ""},
    };
    const int yellow = fake::ColorOf(255, 242, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.packedFails = 0;
        Lay(1);
        Hold(1, {StartCell});
        for (const BoardCell& cell : c.held) Hold(1, {cell});
        if (c.release.row >= 0) {
            ASSERT_EQ(Release(1, c.release), RunnerContinue);
        }

        // The display starts in the frame of the failure, marked on the failing cell.
        const fake::Frame& failed = Last();
        EXPECT_TRUE(fake::FindText(failed, "☆バッドジョブ!!"));
        EXPECT_EQ(TextAt(failed, 30, 490), std::string("## ") + c.line);
        EXPECT_TRUE(PictureAt(failed, c.failed.row, c.failed.col, Picture(1)));
        if (c.yellowTo.row >= 0)
            EXPECT_TRUE(LineTo(failed, 65, 470, 20 + 40 * c.yellowTo.col, 100 + 40 * c.yellowTo.row, yellow));
        else
            EXPECT_EQ(fake::CountCalls(failed, fake::CallKind::Line), 2);
        EXPECT_EQ(Fails(), c.fails);
        if (c.release.row >= 0) {
            // The count stays on the start tile while the failure shows.
            Run(1);
            EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), c.count);
        }

        int frames = 0;
        EXPECT_EQ(RunUntilResult(1, frames), RunnerFailed);
        EXPECT_EQ(frames + (c.release.row >= 0 ? 1 : 0), c.frames);
        EXPECT_EQ(Fails(), c.fails);
        if (c.fails == 15) {
            EXPECT_EQ(Run(1), RunnerForcedGiveUp);
            EXPECT_EQ(Fails(), 0);
            SetResultWait(2, 0);
        }
        // The route is gone; the next press starts a new one.
        Run(1);
        EXPECT_EQ(FaceText(Last(), 4, 4), "TP4");
    }
}

TEST_F(Class3Test, StepsBackAndTheRgbyAreaChangeTheCountWithoutAFailure)
{
    Lay(1);
    Hold(1, {StartCell, {4, 5}, {3, 4}, {2, 5}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 3/");
    Hold(1, {{3, 4}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 2/");
    Hold(1, {{3, 4}, {3, 4}});  // standing still changes nothing
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 2/");
    // The start tile is drawn before (4,5): the count shows from the next frame.
    Hold(1, {{4, 5}, {4, 5}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 1/");
    // Into the RGBY area and back where the route left it: nothing counted.
    Hold(1, {{5, 5}, {5, 5}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 1/");
    EXPECT_EQ(TextAt(Last(), 30, 510), "## [RGBY]タイル(TPカウントなし)エリアは");
    Hold(1, {{6, 5}, {5, 5}, {4, 5}, {4, 5}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 1/");
    Hold(1, {{3, 5}});
    EXPECT_EQ(Fails(), 1) << "leaving (4,5) for (3,5) still shares no colour";
}

TEST_F(Class3Test, AReleaseAnywhereButOnTheTreasureDropsTheRouteWithoutAFailure)
{
    const fake::InputStep releases[] = {
        fake::OnCell(2, 5, false),  // a plain tile
        fake::OnCell(4, 4, false),  // the start tile
        fake::Mouse(5, 5, 0),       // off the board
    };
    for (const fake::InputStep& release : releases) {
        Lay(1);
        Hold(1, {StartCell, {4, 5}, {3, 4}, {2, 5}});
        Run(1, release);
        Run(1);
        EXPECT_EQ(FaceText(Last(), 4, 4), "TP4");
        EXPECT_EQ(Fails(), 0);
        EXPECT_EQ(fake::FindText(Last(), "バッドジョブ"), nullptr);
    }
}

TEST_F(Class3Test, APressThatBeginsOnAnotherTilePicksNothingUp)
{
    Lay(1);
    Hold(1, {{4, 5}, StartCell, {4, 5}});
    EXPECT_EQ(FaceText(Last(), 4, 4), "TP4");
    EXPECT_TRUE(PictureAt(Last(), 4, 5, Picture(4))) << "no tile is turned";
    Release(1, {4, 5});
    // A press that begins off the board takes the start tile when it gets there.
    Run(1, fake::Mouse(5, 5, MOUSE_INPUT_LEFT));
    Hold(1, {StartCell, {4, 5}, {4, 5}});
    EXPECT_EQ(TextAt(Last(), StartTextX, StartTextY), " 1/");
}

TEST_F(Class3Test, WhileDraggingTheDragCellAndItsNeighboursShowTheirFacesFewerAtTheEdge)
{
    record.level = 1;  // letters
    Lay(1);
    Hold(1, {StartCell, StartCell});
    const BoardCell cross[] = {{4, 3}, {3, 4}, {4, 5}, {5, 4}};
    const char* faces[] = {"_B__", "_BGR", "_B_R", "__G_"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(FaceText(Last(), cross[i].row, cross[i].col), faces[i]);

    // Through the RGBY area to the corner: the corner and its two neighbours, as 15.
    Hold(1, {{0, 0}, {0, 0}});
    int shown = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) shown += FaceText(Last(), r, c) == "YBGR";
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(FaceText(Last(), 0, 1), "YBGR");
    EXPECT_EQ(FaceText(Last(), 1, 0), "YBGR");
    EXPECT_EQ(FaceText(Last(), 4, 5), "");
}

TEST_F(Class3Test, WithAllEightTreasuresFoundTheStartTileIsPartOfTheRgbyArea)
{
    record.clearCount[2] = 8;
    Lay(5);
    EXPECT_EQ(FaceText(Last(), 4, 4), "");
    EXPECT_TRUE(PictureAt(Last(), 4, 4, Picture(4)));
    Hold(5, {StartCell, {4, 5}});
    EXPECT_TRUE(PictureAt(Last(), 4, 5, Picture(4))) << "nothing is held";
    Run(5, fake::Keys({KEY_INPUT_Q}));
    EXPECT_EQ(record.boardBytes[9 * 4 + 4], 0x18);
}

TEST_F(Class3Test, TheBoardTurnsOnTheFirstHoverFromStepTwoAndKeepsItsTurnUntilAClear)
{
    record.clearCount[2] = 1;  // TP 5, clear bit 1
    record.clearMask[2] = 0x01;
    Lay(2);
    EXPECT_EQ(FaceText(Last(), 4, 4), "TP5");
    // The press comes in the very frame that turns the board.
    Run(2, fake::OnCell(4, 4, true));
    fake::InputStep quitHolding = fake::OnCell(4, 4, true);
    quitHolding.keys = {KEY_INPUT_Q};
    Run(2, quitHolding);
    BoardCell treasure{-1, -1};
    for (int i = 0; i < 81; ++i)
        if (record.boardBytes[i] == 0x19) treasure = {i / 9, i % 9};
    int number = 0;
    for (int n = 1; n <= 7; ++n) {
        const BoardCell at = SymmetryMap(n, TemplateTreasure.row, TemplateTreasure.col);
        if (at.row == treasure.row && at.col == treasure.col) number = n;
    }
    ASSERT_NE(number, 0) << "the treasure at (" << treasure.row << "," << treasure.col << ")";

    // A five-step route of the template, turned the same way, clears with bit 1.
    const BoardCell route[] = {{4, 5}, {4, 6}, {3, 5}, {2, 5}, {2, 6}, TemplateTreasure};
    for (const BoardCell& cell : route) {
        const BoardCell at = SymmetryMap(number, cell.row, cell.col);
        Hold(2, {at});
    }
    EXPECT_EQ(Fails(), 0);
    Release(2, treasure);
    Run(2);
    EXPECT_TRUE(Shows("おたから[2つめ]ゲット!!"));
    // The decorations belong to the board, not to the tiles.
    EXPECT_TRUE(PictureAt(Last(), 7, 7, Picture(6)));
    for (const BoardCell& window : {BoardCell{2, 1}, BoardCell{5, 1}, BoardCell{2, 7}, BoardCell{5, 7}})
        EXPECT_TRUE(PictureAt(Last(), window.row, window.col, Picture(12)));
    EXPECT_TRUE(PictureAt(Last(), 8, 8, Picture(9)));
    int frames = 0;
    ASSERT_EQ(RunUntilResult(2, frames), 0x03);
    EXPECT_EQ(RunWithKeyPress(2), RunnerContinue);

    // The clear asked for a new turn: the next hover draws one.
    Run(2, fake::OnCell(0, 0, false));
    treasure = TreasureOnBoard();
    EXPECT_FALSE(treasure.row == TemplateTreasure.row && treasure.col == TemplateTreasure.col);

    // A failure and a new stage keep the turn: the new stage stays as the template lies.
    Hold(2, {StartCell, treasure});
    Release(2, treasure);
    EXPECT_EQ(Fails(), 1);
    ASSERT_EQ(RunUntilResult(2, frames), RunnerFailed);
    Lay(2);
    Run(2, fake::OnCell(0, 0, false));
    treasure = TreasureOnBoard();
    EXPECT_EQ(treasure.row, TemplateTreasure.row);
    EXPECT_EQ(treasure.col, TemplateTreasure.col);
}

}  // namespace
