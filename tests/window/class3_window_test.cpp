// たいるinたいる in a real window: the runner driven frame by frame with the real pointer
// and button (xdotool), each scene kept as a picture under test-output/class3 and checked
// where its colours must stand.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "platform/sdl/sdl_test_access.h"
#include "tests/window/window_support.h"
#include "worlds/board_symmetry.h"
#include "worlds/stage_runners.h"

namespace {

namespace fs = std::filesystem;

const fs::path ShotFolder = fs::path(RUN_DIR).parent_path() / "test-output" / "class3";
constexpr std::uint32_t White = 0xFFFFFF;

class Class3Window : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FocusWindow();
        LoadGamePictures(resources);
        if (HasFatalFailure()) return;
        NewProgress(record);
        record.currentClass = 3;
        record.resultBytes[4 * 2 + 3] = 0x01;  // an old clear: no introduction
        std::error_code ignored;
        fs::create_directories(ShotFolder, ignored);
    }

    // The pointer over a cell (or at a point), the left button as given, seen by the game.
    void PointAt(int x, int y, bool pressed)
    {
        const std::string id = std::to_string(window);
        ASSERT_TRUE(Xdotool("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y)));
        ASSERT_TRUE(Xdotool(pressed ? "mousedown 1" : "mouseup 1"));
        ASSERT_TRUE(PollUntil([&] {
            int px = -1, py = -1;
            GetMousePoint(&px, &py);
            return px == x && py == y && ((GetMouseInput() & MOUSE_INPUT_LEFT) != 0) == pressed;
        }));
    }
    void OnCell(int row, int col, bool pressed) { PointAt(41 + 40 * col, 121 + 40 * row, pressed); }

    int Frame(std::uint16_t step)
    {
        ClearDrawScreen();
        SetDrawScreen(DX_SCREEN_BACK);
        ProcessMessage();
        RefreshKeyHoldFrames();
        const int result = Class3StageRunner(record, resources, step, ModeClassUp);
        ScreenFlip();
        return result;
    }
    void Lay(std::uint16_t step)
    {
        record.reloadFlag[2] = ReloadNewStage;
        Frame(step);
        Frame(step);
    }
    // The cells in turn with the button down, a frame on each (two on the last, so that
    // cells drawn before it show the move too).
    void Drag(std::uint16_t step, std::initializer_list<BoardCell> cells)
    {
        for (const BoardCell& cell : cells) {
            OnCell(cell.row, cell.col, true);
            Frame(step);
        }
        Frame(step);
    }
    void Shot(const std::string& name)
    {
        const Picture back = BackSurface();
        std::vector<std::uint32_t> pixels;
        for (std::uint32_t p : back.pixels) pixels.push_back(p | 0xFF000000u);
        WritePng(ShotFolder / (name + ".png"), back.width, back.height, pixels);
    }
    static int Lit(int x1, int y1, int x2, int y2)
    {
        const Picture back = BackSurface();
        int lit = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) lit += (back.At(x, y) & 0xFFFFFF) != 0;
        return lit;
    }
    static std::uint32_t Pixel(int x, int y) { return static_cast<std::uint32_t>(sdl_test::BackPixel(x, y)); }

    ProgressRecord record{};
    ScreenResources resources{};
};

TEST_F(Class3Window, FaceDownStageDragsAtEachLevelFailureClearAndBossStage)
{
    Lay(1);
    Shot("1-face-down");
    EXPECT_GT(Lit(20, 100, 380, 460), 40000) << "the board of tiles";
    EXPECT_GT(Lit(390, 100, 620, 440), 1500) << "the rules panel";

    // The tile (4,5), R and B, at each level's face style.
    for (std::uint32_t level = 0; level < 4; ++level) {
        record.level = level;
        Lay(1);
        Drag(1, {{4, 4}, {4, 5}});
        Shot("2-drag-lv" + std::to_string(level + 1));
        if (level == 0) {
            // The green quarter (upper left) and the yellow one (lower left) are covered white.
            EXPECT_EQ(Pixel(20 + 200 + 10, 100 + 160 + 14), White);
            EXPECT_EQ(Pixel(20 + 200 + 10, 100 + 160 + 31), White);
            EXPECT_NE(Pixel(20 + 200 + 28, 100 + 160 + 14), White) << "red stays";
            EXPECT_NE(Pixel(20 + 200 + 28, 100 + 160 + 31), White) << "blue stays";
        }
        OnCell(0, 0, false);
        PointAt(5, 5, false);
        Frame(1);
    }
    record.level = 0;

    // A failure: from R and B onto G and Y.
    Lay(1);
    Drag(1, {{4, 4}, {4, 5}, {3, 5}});
    // The marked phase of the blink comes every ten frames.
    Shot("3-failure");
    EXPECT_GT(Lit(30, 470, 380, 510), 200) << "the failure lines";
    int result = RunnerContinue;
    for (int i = 0; i < 120 && result == RunnerContinue; ++i) result = Frame(1);
    EXPECT_EQ(result, RunnerFailed);

    // The four steps to the treasure and the release there.
    Drag(1, {{4, 4}, {4, 5}, {3, 4}, {2, 5}, {2, 6}, {3, 6}});
    OnCell(3, 6, false);
    Frame(1);
    for (int i = 0; i < 5; ++i) Frame(1);
    Shot("4-clear");
    for (int i = 0; i < 120 && Frame(1) == RunnerContinue; ++i) {
    }
    SetResultWait(2, 0);

    // The boss stage: the boss walks out of the hot spring toward the drag.
    Lay(StepBoss);
    Drag(StepBoss, {{4, 4}, {4, 4}});
    Shot("5-boss");
    OnCell(4, 4, false);
    Frame(StepBoss);
}

// The colour a pixel shows, as the tile's colour bit (R 1, G 2, B 4, Y 8), or 0 for white,
// black, grey and the dark ground.
int ColourBit(std::uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high - low < 40) return 0;
    double hue = 0;
    if (high == r)
        hue = 60.0 * (g - b) / (high - low);
    else if (high == g)
        hue = 120 + 60.0 * (b - r) / (high - low);
    else
        hue = 240 + 60.0 * (r - g) / (high - low);
    if (hue < 0) hue += 360;
    if (hue < 25 || hue >= 330) return 1;
    if (hue < 80) return 8;
    if (hue < 180) return 2;
    return hue < 270 ? 4 : 0;
}

// Lv.1 shows a tile's colours as quarters and covers each one it lacks: not a pixel of a
// lacking colour may show in the cell. The press shows the start tile's four neighbours,
// each step the next cell's.
TEST_F(Class3Window, ColourFacesShowOnlyTheColoursATileHas)
{
    struct Face {
        int phase;  // 0 on the press, 1 after the step to (4,5), 2 after the step to (5,5)
        BoardCell cell;
        int value;
    };
    const Face faces[] = {
        {0, {4, 3}, 0x01}, {0, {3, 4}, 0x02}, {0, {5, 4}, 0x04}, {0, {4, 5}, 0x08},
        {1, {3, 5}, 0x07}, {1, {4, 6}, 0x0B}, {1, {5, 5}, 0x0D},
        {2, {5, 6}, 0x0E}, {2, {6, 5}, 0x18},  // the RGBY area shows all four
    };
    std::fill(std::begin(record.boardBytes), std::begin(record.boardBytes) + 81, 0x18);
    record.boardBytes[0] = 0x19;
    record.boardBytes[9 * 4 + 4] = 0x10;
    for (const Face& f : faces) record.boardBytes[9 * f.cell.row + f.cell.col] = static_cast<std::uint8_t>(f.value);
    record.reloadFlag[2] = ReloadNone;
    Frame(1);

    const BoardCell steps[] = {{4, 4}, {4, 5}, {5, 5}};
    for (int phase = 0; phase < 3; ++phase) {
        Drag(1, {steps[phase]});
        Shot("6-colour-faces-" + std::to_string(phase + 1));
        for (const Face& f : faces) {
            if (f.phase != phase) continue;
            SCOPED_TRACE("tile " + std::to_string(f.value) + " at (" + std::to_string(f.cell.row) + "," +
                         std::to_string(f.cell.col) + ")");
            int count[16] = {};
            for (int y = 100 + 40 * f.cell.row; y < 140 + 40 * f.cell.row; ++y)
                for (int x = 20 + 40 * f.cell.col; x < 60 + 40 * f.cell.col; ++x) ++count[ColourBit(Pixel(x, y))];
            const int has = f.value == 0x18 ? 0x0F : f.value;
            for (int bit : {1, 2, 4, 8}) {
                if (has & bit)
                    EXPECT_GT(count[bit], 150) << "colour " << bit << " shows whole";
                else
                    EXPECT_EQ(count[bit], 0) << "colour " << bit << " is covered";
            }
        }
    }
    OnCell(5, 5, false);
    Frame(1);
    EXPECT_EQ(PackedField(record.packedFails, 3), 0) << "the steps were sound";
}

}  // namespace
