#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/worlds/class3/class3_test_support.h"
#include "worlds/class3/class3_runner.h"
#include "worlds/class3/class3_tiles.h"

namespace {

TEST(Class3Boss, StepsOneCellAnAxisTowardTheDragAndStopsNextToIt)
{
    struct Case {
        BoardCell boss;
        BoardCell drag;
        BoardCell after;
    };
    const Case cases[] = {
        {{7, 7}, {4, 4}, {6, 6}},
        {{6, 6}, {4, 4}, {5, 5}},
        {{5, 5}, {4, 4}, {5, 5}},  // next to the drag: it stays
        {{4, 4}, {4, 4}, {4, 4}},  // on the drag cell itself: it stays
        {{7, 7}, {7, 3}, {7, 6}},  // one axis only
        {{7, 7}, {7, 6}, {7, 7}},
        {{0, 8}, {2, 2}, {1, 7}},
        {{2, 0}, {2, 3}, {2, 1}},
        {{2, 1}, {2, 3}, {2, 2}},
        {{2, 2}, {2, 3}, {2, 2}},
    };
    for (const Case& c : cases) {
        const BoardCell after = BossStep(c.boss, c.drag.col, c.drag.row);
        EXPECT_EQ(after.row, c.after.row) << c.boss.row << "," << c.boss.col << " to " << c.drag.row << "," << c.drag.col;
        EXPECT_EQ(after.col, c.after.col) << c.boss.row << "," << c.boss.col << " to " << c.drag.row << "," << c.drag.col;
    }
}

class Class3Faces : public GameTest {};

TEST_F(Class3Faces, EachLevelShowsTheColoursItsOwnWayAndTheBossStageAnother)
{
    struct Box {
        int x1, y1, x2, y2;
    };
    struct Case {
        int value;
        std::uint32_t level;
        bool boss;
        int picture;  // its number
        const char* text;
        std::vector<Box> covers;  // white quarters, relative to the cell's top left (20 + X, 100 + Y)
    };
    const Case cases[] = {
        {5, 0, false, 5, "", {{4, 8, 18, 22}, {4, 38, 18, 24}}},  // G and Y lacking
        {5, 0, true, 13, "0101", {}},
        {11, 3, false, 3, "<11>", {}},
        {11, 3, true, 5, "", {{34, 38, 20, 24}}},  // B lacking: corners as given, lower right first
        {14, 3, true, 5, "", {{34, 8, 20, 22}}},   // R lacking
        {6, 1, false, 13, "_BG_", {}},
        {6, 2, false, 13, "0110", {}},
        {6, 1, true, 3, "<6>", {}},
        {6, 2, true, 13, "_BG_", {}},
        {15, 0, false, 5, "", {}},
        {9, 9, false, 3, "<9>", {}},  // a damaged level reads as Lv.4
    };
    ScreenResources resources{114, 101, 103, 102, 112, 113, 111, 110, 109, 108, 107, 106, 105, 104};
    const int row = 2;
    const int col = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at Lv." + std::to_string(c.level + 1) + (c.boss ? " boss" : ""));
        fake::BeginFrame();
        DrawTileFace(c.value, row, col, c.level, c.boss ? StepBoss : 2, resources);
        const fake::Frame& f = fake::Frames().back();
        std::vector<int> pictures;
        std::vector<Box> covers;
        std::string text;
        for (const fake::Call& call : f.calls) {
            if (call.kind == fake::CallKind::Graph) {
                EXPECT_EQ(call.x, 41 + 40 * col);
                EXPECT_EQ(call.y, 121 + 40 * row);
                pictures.push_back(call.handle - 100);
            } else if (call.kind == fake::CallKind::Box) {
                EXPECT_EQ(call.fill, 1);
                EXPECT_EQ(call.color, fake::ColorOf(255, 255, 255));
                covers.push_back({call.x - 220, call.y - 180, call.x2 - 220, call.y2 - 180});
            } else if (call.kind == fake::CallKind::Text) {
                EXPECT_EQ(call.x, 23 + 40 * col);
                EXPECT_EQ(call.y, 106 + 40 * row);
                text = call.text;
            }
        }
        EXPECT_EQ(pictures, std::vector<int>{c.picture});
        EXPECT_EQ(text, c.text);
        ASSERT_EQ(covers.size(), c.covers.size());
        for (std::size_t i = 0; i < covers.size(); ++i) {
            EXPECT_EQ(covers[i].x1, c.covers[i].x1);
            EXPECT_EQ(covers[i].y1, c.covers[i].y1);
            EXPECT_EQ(covers[i].x2, c.covers[i].x2);
            EXPECT_EQ(covers[i].y2, c.covers[i].y2);
        }
    }
    // No face for what is no colour.
    fake::BeginFrame();
    DrawTileFace(0, row, col, 0, 2, resources);
    DrawTileFace(0x1A, row, col, 0, 2, resources);
    EXPECT_TRUE(fake::Frames().back().calls.empty());
}

// The boss stage's eleven steps, with the boss lured away from the hot spring.
const BoardCell BossRoute[] = {{4, 5}, {3, 5}, {3, 4}, {3, 3}, {6, 3}, {6, 2},
                               {7, 3}, {7, 4}, {6, 4}, {5, 4}, {6, 6}, {7, 7}};

TEST_F(Class3Test, TheBossStageIsWonInTheHotSpringEvenWithAllEightTreasuresFound)
{
    struct Case {
        std::uint16_t maskBefore;
        int result;
    };
    const Case cases[] = {{0x0F, 0x8F}, {0xFF, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maskBefore);
        record.clearMask[2] = c.maskBefore;
        Lay(StepBoss);
        EXPECT_EQ(FaceText(Last(), 4, 4), "TP11");
        EXPECT_TRUE(Shows("ボスにぶつかると[しっぱい]だからね."));
        Hold(StepBoss, {StartCell});
        for (const BoardCell& cell : BossRoute) Hold(StepBoss, {cell});
        EXPECT_EQ(Fails(), 0);
        Release(StepBoss, {7, 7});
        int frames = 0;
        EXPECT_EQ(RunUntilResult(StepBoss, frames), c.result);
        EXPECT_EQ(frames, 100);
        SetResultWait(2, 0);
    }
}

TEST_F(Class3Test, TheBossWalksTowardTheDragInItsDisguiseAndItsCellIsAnInstantOut)
{
    Lay(StepBoss);
    // At the start it sits on the treasure, unseen.
    EXPECT_FALSE(PictureAt(Last(), 7, 7, Picture(11)));
    Hold(StepBoss, {StartCell});
    EXPECT_TRUE(PictureAt(Last(), 6, 6, Picture(11)));
    EXPECT_TRUE(PictureAt(Last(), 6, 6, Picture(13)));
    EXPECT_EQ(FaceText(Last(), 6, 6), "||_|");
    Hold(StepBoss, {StartCell});
    EXPECT_TRUE(PictureAt(Last(), 5, 5, Picture(11)));
    Hold(StepBoss, {StartCell});
    EXPECT_TRUE(PictureAt(Last(), 5, 5, Picture(11)));
    EXPECT_FALSE(PictureAt(Last(), 4, 4, Picture(11)));
    // Not while nothing is held.
    Release(StepBoss, StartCell);
    Run(StepBoss);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_FALSE(PictureAt(Last(), r, c, Picture(11)));

    Hold(StepBoss, {StartCell, {5, 5}});
    EXPECT_EQ(TextAt(Last(), 30, 490), "## --ボスのいるいちへうごいたよ!!");
    EXPECT_EQ(Fails(), 15);
    int frames = 0;
    EXPECT_EQ(RunUntilResult(StepBoss, frames), RunnerFailed);
    EXPECT_TRUE(PictureAt(fake::Frames()[fake::Frames().size() - 2], 5, 5, Picture(11))) << "shown to the end";
    EXPECT_EQ(Run(StepBoss), RunnerForcedGiveUp);
}

bool IsCell(BoardCell a, BoardCell b) { return a.row == b.row && a.col == b.col; }

// A drag to (3,3) leaves the boss on the start tile, unseen once the route is dropped.
TEST_F(Class3Test, TheBossLeftOnTheStartTileDoesNotStopTheNextRoute)
{
    Lay(StepBoss);
    Hold(StepBoss, {StartCell, {3, 3}, {3, 3}, {3, 3}});
    ASSERT_TRUE(IsCell(CurrentClass3Runner().bossPosition, StartCell));
    Release(StepBoss, {3, 3});

    // The press picks the tile up under the boss, who stays and is drawn there.
    Hold(StepBoss, {StartCell});
    EXPECT_TRUE(CurrentClass3Runner().tileHeld);
    EXPECT_TRUE(PictureAt(Last(), 4, 4, Picture(11)));
    Hold(StepBoss, {StartCell});
    EXPECT_TRUE(IsCell(CurrentClass3Runner().bossPosition, StartCell));
    EXPECT_EQ(Fails(), 0);
    EXPECT_FALSE(Shows("## --ボスのいるいちへうごいたよ!!"));
    EXPECT_FALSE(std::filesystem::exists(SaveFileName)) << "nothing charged, nothing saved";

    // The route goes on from the start tile to the treasure.
    for (const BoardCell& cell : BossRoute) Hold(StepBoss, {cell});
    EXPECT_EQ(Fails(), 0);
    Release(StepBoss, {7, 7});
    int frames = 0;
    EXPECT_EQ(RunUntilResult(StepBoss, frames), 0x80);
}

// What stays an instant out: a step onto the cell where the boss stands, the start tile
// included once the route has left it.
struct BossCollision {
    const char* what;
    std::vector<BoardCell> before;  // a drag that places the boss, released where it ends
    std::vector<BoardCell> route;   // from the start tile; the boss stands on its last cell
};
void PrintTo(const BossCollision& c, std::ostream* os) { *os << c.what; }

class Class3BossCollision : public Class3Test, public ::testing::WithParamInterface<BossCollision> {};

TEST_P(Class3BossCollision, IsAnInstantOut)
{
    const BossCollision& c = GetParam();
    Lay(StepBoss);
    if (!c.before.empty()) {
        Hold(StepBoss, {StartCell});
        for (const BoardCell& cell : c.before) Hold(StepBoss, {cell});
        Release(StepBoss, c.before.back());
    }
    Hold(StepBoss, {StartCell, StartCell});
    ASSERT_EQ(Fails(), 0) << "the press is no step";
    for (const BoardCell& cell : c.route) Hold(StepBoss, {cell});
    EXPECT_TRUE(IsCell(CurrentClass3Runner().bossPosition, c.route.back()));
    EXPECT_EQ(TextAt(Last(), 30, 490), "## --ボスのいるいちへうごいたよ!!");
    EXPECT_EQ(Fails(), 15);
    int frames = 0;
    EXPECT_EQ(RunUntilResult(StepBoss, frames), RunnerFailed);
    EXPECT_EQ(Run(StepBoss), RunnerForcedGiveUp);
}

const BossCollision BossCollisions[] = {
    {"BackOntoTheStartTile", {}, {{3, 3}, {3, 3}, {4, 4}}},
    {"BackOntoTheStartTileTheBossWasLeftOn", {{3, 3}, {3, 3}, {3, 3}}, {{4, 5}, {4, 4}}},
    {"OntoTheBossThatFollowedFromTheStartTile", {{3, 3}, {3, 3}, {3, 3}}, {{6, 4}, {6, 4}, {5, 4}}},
};
INSTANTIATE_TEST_SUITE_P(Steps, Class3BossCollision, ::testing::ValuesIn(BossCollisions),
                         [](const ::testing::TestParamInfo<BossCollision>& info) { return info.param.what; });

TEST_F(Class3Test, TheHotSpringIsAnInstantOutWhileTheBossSitsInIt)
{
    Lay(StepBoss);
    // The press draws the boss out to (6,6); a step out into the corner draws it back in,
    // and the route comes back to its last tile before it enters.
    Hold(StepBoss, {StartCell, {7, 6}, {8, 8}, {7, 6}, {7, 7}});
    EXPECT_EQ(TextAt(Last(), 30, 490), "## --おんせんにはボスがいるんだよ!!");
    EXPECT_EQ(TextAt(Last(), 303, 386), "きゃあ～～～!!");
    EXPECT_EQ(fake::FontSize(), 16);
    int frames = 0;
    EXPECT_EQ(RunUntilResult(StepBoss, frames), RunnerFailed);
    EXPECT_EQ(frames, 150);
}

TEST_F(Class3Test, TheTileBonusLastsUntilAClearOrFailureAndOnlyAManualSaveKeepsIt)
{
    // Class 1's sub-game and class 2's comet bits share the word.
    const std::uint16_t others = 0xA005;
    record.packedState = others;
    Lay(1);
    Hold(1, {StartCell, {4, 5}, {3, 4}, {2, 5}, {2, 6}});
    Release(1, {2, 6});
    struct Case {
        int key;
        int result;
        int kept;  // class 3's field after the exit
    };
    const Case cases[] = {
        {KEY_INPUT_F1, RunnerClassKey, 0},
        {KEY_INPUT_Q, RunnerQuit, 0},
        {KEY_INPUT_G, RunnerGiveUp, 0},
        {KEY_INPUT_F3, RunnerClassKey, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(1, fake::Keys({c.key})), c.result);
        EXPECT_EQ(PackedField(record.packedState, 3), c.kept) << c.key;
        EXPECT_EQ(record.packedState & 0xF0FF, others);
    }
    Run(1);
    EXPECT_TRUE(Shows("ポイント(おまけ16):16"));

    // A failure ends it, in memory and in the record.
    Hold(1, {StartCell, {4, 5}, {3, 5}});
    int frames = 0;
    EXPECT_EQ(RunUntilResult(1, frames), RunnerFailed);
    EXPECT_EQ(PackedField(record.packedState, 3), 0);
    EXPECT_EQ(record.packedState & 0xF0FF, others);
    Run(1);
    EXPECT_TRUE(Shows("ポイント(おまけ12):12"));
}

TEST_F(Class3Test, ASavedBonusIsTakenOnTheFirstCallAndTheForcedGiveUpDropsIt)
{
    record.packedState = 0x0100;
    record.packedFails = 0x0200;  // two failures already
    Lay(1);
    EXPECT_TRUE(Shows("ポイント(おまけ16):16"));
    Hold(1, {StartCell, {4, 5}, {3, 5}});  // the third: 12 of 16 used
    int frames = 0;
    EXPECT_EQ(RunUntilResult(1, frames), RunnerFailed);
    // Without the bonus 12 of 12 are used: the next frame gives up.
    EXPECT_EQ(Run(1), RunnerForcedGiveUp);
    EXPECT_TRUE(Shows("ポイントつかいきり!!"));
    EXPECT_EQ(record.packedState, 0);
    EXPECT_EQ(record.packedFails, 0);
}

TEST_F(Class3Test, TheHelpTextsFollowTheStepTheLevelAndTheClears)
{
    struct Case {
        std::uint16_t step;
        std::uint32_t level;
        std::uint8_t otherLevelClears;
        int clearCount;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    Lay(1);  // the first call, with an old clear: no introduction
    const Case cases[] = {
        {1, 0, 0, 0, {"## ここを…うばわれるまえのあるじが", "[R,G,Y]のタイルつうかでおまけが12→16!!"},
         {"## このレベルのじょうけん:", "## まえのレベルよりすこしむずかしいよ."}},
        {1, 0, 1, 0, {"[R,G,Y]のタイルつうかでおまけが12→16!!"}, {"## ここを…うばわれるまえのあるじが"}},
        {2, 2, 1, 0, {"## まえのレベルよりすこしむずかしいよ.", "## このレベルのじょうけん:", "## みぎからじゅんに1/0"}, {}},
        {2, 3, 1, 1, {"## おたからはまだあるよ."}, {"[R,G,Y]のタイルつうかでおまけが12→16!!"}},
        {StepBoss, 3, 1, 4, {"## きづかれたっ,ボスがちかづいてくる!!", "## いろ(あか,みどり,あお,き/それいがい)"},
         {"## おたからは8つあるよ."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " Lv." + std::to_string(c.level + 1));
        std::memset(record.resultBytes, 0, 16);
        record.resultBytes[4 * 2 + (c.level + 1) % 4] = c.otherLevelClears;
        record.clearCount[0] = 1;  // no introduction
        record.level = c.level;
        record.clearCount[2] = static_cast<std::uint16_t>(c.clearCount);
        Lay(c.step);
        // The right column's rules stand in every step.
        EXPECT_EQ(TextAt(Last(), 390, 430), "◆すすんだかずがTPとちがう");
        const std::vector<std::string> texts = fake::Texts(Last());
        for (const std::string& text : c.shown)
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        for (const std::string& text : c.hidden)
            EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        // None of the hints while the button is down on the board.
        Hold(c.step, {{0, 0}});
        for (const std::string& text : c.shown) {
            if (text.rfind("## ", 0) == 0) {
                EXPECT_EQ(fake::FindText(Last(), text), nullptr) << text;
            }
        }
        Release(c.step, {0, 0});
    }
}

TEST_F(Class3Test, TheBossSleepsInTheHotSpringOutsideTheBossStage)
{
    Lay(1);
    std::vector<bool> small, large, wide;
    for (int i = 0; i < 101; ++i) {
        Run(1);
        small.push_back(TextAt(Last(), 303, 386) == "z" && TextAt(Last(), 305, 388) == "z");
        large.push_back(TextAt(Last(), 283, 366) == "Z");
        wide.push_back(TextAt(Last(), 263, 346) == "Ｚ");
    }
    // The counter has run once through 100 down to 0: z for 20-30, 60-70 and 100; Z for
    // 15-25, 55-65 and 95-100; Ｚ for 10-20, 50-60 and 90-100.
    EXPECT_EQ(std::count(small.begin(), small.end(), true), 23);
    EXPECT_EQ(std::count(large.begin(), large.end(), true), 28);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), true), 33);
    // Never in the boss stage.
    Lay(StepBoss);
    for (int i = 0; i < 40; ++i) {
        Run(StepBoss);
        EXPECT_EQ(fake::FindText(Last(), "Ｚ"), nullptr);
    }
}

}  // namespace

namespace {

struct DamagedBoard {
    const char* name;
    int index;  // of the damaged byte
    std::uint8_t value;
    bool laidAfresh;
};

void PrintTo(const DamagedBoard& c, std::ostream* os) { *os << c.name; }

class Class3DamagedBoard : public Class3Test, public ::testing::WithParamInterface<DamagedBoard> {};

}  // namespace

// The saved board is taken on the runner's first call only, so each case runs in a test
// process of its own.
TEST_P(Class3DamagedBoard, IsLaidAfreshWhenItCannotBePlayed)
{
    const DamagedBoard& c = GetParam();
    std::memcpy(record.boardBytes, NormalTileTemplate, 81);
    record.boardBytes[9 * 4 + 4] = 0x11;
    record.boardBytes[c.index] = c.value;
    Run(2);
    // Nothing is drawn for a byte that is no tile: every cell has its one picture.
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 9; ++col) {
            int pictures = 0;
            for (const fake::Call& call : Last().calls)
                pictures += call.kind == fake::CallKind::Graph && call.x == 41 + 40 * col && call.y == 121 + 40 * r;
            EXPECT_GE(pictures, 1) << r << "," << col;
        }
    Run(2, fake::Keys({KEY_INPUT_Q}));
    EXPECT_EQ(record.boardBytes[c.index] == NormalTileTemplate[c.index], c.laidAfresh);
}

INSTANTIATE_TEST_SUITE_P(Class3, Class3DamagedBoard,
                         ::testing::Values(DamagedBoard{"AZero", 0, 0x00, true},
                                           DamagedBoard{"AByteBeyondTheTreasureBox", 41, 0x1A, true},
                                           DamagedBoard{"ASecondTreasureBox", 10, 0x19, true},
                                           DamagedBoard{"NoStartTile", 40, 0x18, true},
                                           DamagedBoard{"ASecondStartTile", 10, 0x12, true},
                                           DamagedBoard{"ASoundTurnedBoard", 10, 0x05, false}),
                         [](const ::testing::TestParamInfo<DamagedBoard>& info) { return std::string(info.param.name); });
