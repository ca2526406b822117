// The window itself: its title, closing it, the waits, the clock.
#include <SDL.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "tests/window/window_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using Window = WindowTest;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string WindowName(unsigned long window)
{
    // CommandOutput strips the trailing newline, so the name compares exactly with the title.
    return CommandOutput("xdotool getwindowname " + std::to_string(window));
}

// The process's processor time in milliseconds.
double CpuMs()
{
    timespec now{};
    // Counts only the time this process's threads spent running, so a sleep adds almost nothing.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// A plain TEST rather than a WindowTest, because the title has to be set before DxLib_Init. Both
// checks poll because the window's name changes only after the platform handles it.
TEST(WindowTitle, SetBeforeAndAfterStart)
{
    SetMainWindowText("▼ヌピカタ[Quilbery]");
    ASSERT_EQ(DxLib_Init(), 0);
    const unsigned long window = sdl_test::X11Window();
    EXPECT_TRUE(PollUntil([&] { return WindowName(window) == "▼ヌピカタ[Quilbery]"; })) << WindowName(window);
    SetMainWindowText("たいるinたいる");
    EXPECT_TRUE(PollUntil([&] { return WindowName(window) == "たいるinたいる"; })) << WindowName(window);
    DxLib_End();
}

TEST(WindowSize, DrawScreenAndWindowAre640By720)
{
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(sdl_test::BackWidth(), 640);
    EXPECT_EQ(sdl_test::BackHeight(), 720);
    // Checks the X window's real size as well as the back surface's size.
    const std::string geometry = CommandOutput("xdotool getwindowgeometry " + std::to_string(sdl_test::X11Window()));
    EXPECT_NE(geometry.find("Geometry: 640x720"), std::string::npos) << geometry;
    DxLib_End();
}

// ProcessMessage reads 0 while the window is open. After a close request it reads -1, and it stays
// -1 on later calls and after a WaitTimer.
TEST_F(Window, ProcessMessageIsZeroWhileOpenThenMinusOneForGood)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ProcessMessage(), 0);
    SendCloseRequest(window);
    EXPECT_TRUE(PollUntil([] { return ProcessMessage() == -1; }));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ProcessMessage(), -1);
    WaitTimer(50);
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(Window, WaitTimerSleepsItsTime)
{
    const auto start = Clock::now();
    const double cpuBefore = CpuMs();
    EXPECT_EQ(WaitTimer(500), 0);
    const long long elapsed = MsSince(start);
    const double cpu = CpuMs() - cpuBefore;
    // 500 ms is the floor. The 900 ms ceiling leaves 400 ms of slack for a busy machine.
    EXPECT_GE(elapsed, 500);
    EXPECT_LT(elapsed, 900);
    // A wait, not a spin (a loose bound here; the benchmark measures it).
    EXPECT_LT(cpu, 0.10 * elapsed);
    // The plain wait must not have left the window marked as closed.
    EXPECT_EQ(ProcessMessage(), 0);
}

TEST_F(Window, ClosingEndsWaitTimerEarly)
{
    // Sends the close request at about 300 ms, from its own X connection, while the main thread is
    // in a 20 second WaitTimer.
    std::thread closer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SendCloseRequest(window);
    });
    const auto start = Clock::now();
    WaitTimer(20000);
    const long long elapsed = MsSince(start);
    // Joined before the checks, so the request has surely been sent.
    closer.join();
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(ProcessMessage(), -1);
    // Once closed, a wait returns at once.
    const auto again = Clock::now();
    // With the window already closed, a wait must return at once instead of sleeping its 20
    // seconds.
    WaitTimer(20000);
    EXPECT_LT(MsSince(again), 1000);
}

TEST_F(Window, ClosingEndsWaitKeyEarly)
{
    std::thread closer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SendCloseRequest(window);
    });
    const auto start = Clock::now();
    // Nothing presses a key, so only the close request can end this wait early.
    WaitKey();
    const long long elapsed = MsSince(start);
    closer.join();
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(ProcessMessage(), -1);
    const auto again = Clock::now();
    WaitKey();
    EXPECT_LT(MsSince(again), 1000);
}

TEST_F(Window, FlipWaitsForTheDisplayRefresh)
{
    const auto start = Clock::now();
    for (int i = 0; i < 30; ++i) {
        ProcessMessage();
        ClearDrawScreen();
        ScreenFlip();
    }
    const long long elapsed = MsSince(start);
    // 30 frames at the display's rate (60 Hz under Xvfb): about half a second.
    EXPECT_GT(elapsed, 300);
    EXPECT_LT(elapsed, 3000);
}

TEST_F(Window, DateAndTimeAreLocal)
{
    DATEDATA date{};
    // Read before GetDateTime, so the two differ only by the time between the calls.
    const std::time_t now = std::time(nullptr);
    GetDateTime(&date);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(date.Year, local.tm_year + 1900);
    EXPECT_EQ(date.Mon, local.tm_mon + 1);
    EXPECT_EQ(date.Day, local.tm_mday);
    EXPECT_EQ(date.Hour, local.tm_hour);
    // Minutes and seconds are compared as seconds into the hour, within 2 s, so a second that
    // ticks between the two reads still passes.
    EXPECT_NEAR(date.Min * 60 + date.Sec, local.tm_min * 60 + local.tm_sec, 2);
}

}  // namespace
