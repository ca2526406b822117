// How a flipped frame reaches the window: scaled into a window of another size between
// black bars, with the pointer mapped back to the draw screen, both through SDL's renderer
// and through the window surface; and a display without hardware drawing loads no GL.
#include <fstream>
#include <string>

#include "tests/window/window_support.h"

// After GoogleTest: Xlib's macros (Bool, None) would change its names.
#include <X11/Xlib.h>

namespace {

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t black = 0x000000;

// true: through the renderer, false: through the window surface.
class Presentation : public WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        sdl_test::ShowThroughRenderer(GetParam());
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        sdl_test::ShowThroughRenderer(false);
    }
};

TEST_P(Presentation, ResizedWindowShowsTheFrameScaledBetweenBlackBarsAndMapsThePointer)
{
    ASSERT_EQ(sdl_test::ShownThroughRenderer(), GetParam());
    // Red left half, blue right half.
    ClearDrawScreen();
    DrawBox(0, 0, 320, 720, GetColor(255, 0, 0), TRUE);
    DrawBox(320, 0, 640, 720, GetColor(0, 0, 255), TRUE);
    ScreenFlip();

    struct Case {
        int width, height;
        // Where the frame lies in the window.
        int x, y, w, h;
    };
    const Case cases[] = {
        {800, 720, 80, 0, 640, 720},   // bars left and right
        {320, 720, 0, 180, 320, 360},  // bars above and below, half size
        {320, 360, 0, 0, 320, 360},    // half size, no bars
        {640, 720, 0, 0, 640, 720},    // its own size again
    };
    const std::string id = std::to_string(window);
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        sdl_test::ResizeWindow(c.width, c.height);
        // The frame is shown again when the window has its new size, without a new flip.
        Picture shot;
        auto at = [&](int x, int y) { return shot.At(c.x + c.w * x / 640, c.y + c.h * y / 720); };
        EXPECT_TRUE(PollUntil([&] {
            shot = Screenshot(window);
            return shot.width == c.width && shot.height == c.height && at(160, 360) == red && at(480, 360) == blue;
        })) << name << ": " << shot.width << "x" << shot.height;
        if (shot.width != c.width || shot.height != c.height)
            continue;
        EXPECT_EQ(at(4, 4), red) << name;
        EXPECT_EQ(at(635, 715), blue) << name;
        if (c.x > 0) {
            EXPECT_EQ(shot.At(c.x - 2, c.height / 2), black) << name << ": left bar";
            EXPECT_EQ(shot.At(c.x + c.w + 1, c.height / 2), black) << name << ": right bar";
        }
        if (c.y > 0) {
            EXPECT_EQ(shot.At(c.width / 2, c.y - 2), black) << name << ": upper bar";
            EXPECT_EQ(shot.At(c.width / 2, c.y + c.h + 1), black) << name << ": lower bar";
        }

        // The pointer over the draw screen's (200, 600), wherever that lies now.
        FocusWindow();
        int x = -1, y = -1;
        EXPECT_TRUE(PollUntil([&] {
            Xdotool("mousemove --window " + id + " " + std::to_string(c.x + c.w * 200 / 640) + " " +
                    std::to_string(c.y + c.h * 600 / 720));
            GetMousePoint(&x, &y);
            return x == 200 && y == 600;
        })) << name << ": pointer at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Presentation, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Renderer" : "WindowSurface";
                         });

// The libraries of a GL and its rasterisers, as mapped into the process.
bool GlLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        for (const char* library : {"libGL", "libEGL", "_dri.so", "libgallium", "libLLVM"})
            if (line.find(library) != std::string::npos)
                return true;
    return false;
}

using PlainDisplay = WindowTest;

TEST_F(PlainDisplay, FramesGoThroughTheWindowSurfaceAndNoGlIsLoaded)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int opcode = 0, event = 0, error = 0;
    const bool dri = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                     XQueryExtension(display, "DRI2", &opcode, &event, &error);
    XCloseDisplay(display);
    if (dri)
        GTEST_SKIP() << "this display draws in hardware (run under Xvfb)";

    ClearDrawScreen();
    DrawBox(0, 0, 640, 720, GetColor(255, 0, 0), TRUE);
    ScreenFlip();
    EXPECT_FALSE(sdl_test::ShownThroughRenderer());
    EXPECT_FALSE(GlLoaded());
}

}  // namespace
