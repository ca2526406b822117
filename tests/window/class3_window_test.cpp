// たいるinたいる in a real window: the runner driven frame by frame with the real pointer
// and button (xdotool), each scene kept as a picture under test-output/class3 and checked
// where its colours must stand.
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

}  // namespace
