// Keys, mouse and the waits of the real platform, driven through the X server with
// xdotool as a player's keyboard and mouse would be.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/window/window_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using Input = WindowTest;

// Whole milliseconds on the steady clock since start, truncated. The WaitKey tests use it to order
// the helper thread's actions against the moment the wait returned.
long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Each key is held alone and polled until its slot reads 1. Then the whole 256-entry table must
// hold that one number and no other, so a key that set a second slot fails too. Each key is
// released and polled back to 0 before the next case, so no key leaks into the next check.
TEST_F(Input, HeldKeysReadOneAtTheirKeyNumbers)
{
    // X sends key events to the focused window, so without focus a keydown never reaches the
    // table.
    FocusWindow();
    struct Case {
        const char* key;
        int number;
    };
    // Named constants and raw numbers side by side; each pair is the xdotool key name and the
    // number its slot must have.
    const Case cases[] = {
        {"q", KEY_INPUT_Q}, {"F1", KEY_INPUT_F1}, {"g", KEY_INPUT_G},   {"F4", KEY_INPUT_F4},
        {"Escape", 0x01},   {"space", 0x39},      {"Return", 0x1C},     {"Left", 0xCB},
        {"KP_Enter", 0x9C}, {"Shift_L", 0x2A},    {"Delete", 0xD3},     {"a", 0x1E},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Xdotool(std::string("keydown ") + c.key));
        EXPECT_TRUE(PollUntil([&] { return KeyStates()[c.number] == 1; })) << c.key;
        std::vector<int> down;
        const std::vector<char> states = KeyStates();
        for (int number = 0; number < 256; ++number)
            if (states[number])
                down.push_back(number);
        EXPECT_EQ(down, std::vector<int>{c.number}) << c.key << ": only its own number";
        // The release comes before the next case; otherwise that case's only-its-own-number check
        // would also see this key.
        ASSERT_TRUE(Xdotool(std::string("keyup ") + c.key));
        EXPECT_TRUE(PollUntil([&] { return KeyStates()[c.number] == 0; })) << c.key;
    }
}

TEST_F(Input, MouseButtonsAndPointer)
{
    FocusWindow();
    const std::string id = std::to_string(window);
    // The window is still at the draw screen's own 640x720 here, so window coordinates and draw
    // coordinates are the same.
    ASSERT_TRUE(Xdotool("mousemove --window " + id + " 123 456"));
    int x = -1, y = -1;
    EXPECT_TRUE(PollUntil([&] {
        GetMousePoint(&x, &y);
        return x == 123 && y == 456;
    })) << x << "," << y;

    struct Case {
        int button;  // X button number
        // The exact value GetMouseInput must return while only this button is down.
        int bit;
    };
    for (const Case& c : {Case{1, MOUSE_INPUT_LEFT}, Case{3, MOUSE_INPUT_RIGHT}, Case{2, MOUSE_INPUT_MIDDLE}}) {
        ASSERT_TRUE(Xdotool("mousedown " + std::to_string(c.button)));
        // Compared with == rather than a mask, so a bit left over from the button before fails the
        // case.
        EXPECT_TRUE(PollUntil([&] { return GetMouseInput() == c.bit; })) << "button " << c.button;
        ASSERT_TRUE(Xdotool("mouseup " + std::to_string(c.button)));
        EXPECT_TRUE(PollUntil([&] { return GetMouseInput() == 0; })) << "button " << c.button;
    }
}

TEST_F(Input, PointerInDrawScreenCoordinatesInAScaledWindow)
{
    // 320x360 is half of 640x720 on both axes, so there are no bars and window point (50, 100)
    // must read as draw point (100, 200).
    sdl_test::ResizeWindow(320, 360);
    FocusWindow();
    const std::string id = std::to_string(window);
    int x = -1, y = -1;
    EXPECT_TRUE(PollUntil([&] {
        // The move is sent again on every poll, so a move made before the resize took effect is
        // replaced by a later one.
        Xdotool("mousemove --window " + id + " 50 100");
        GetMousePoint(&x, &y);
        return x == 100 && y == 200;
    })) << x << "," << y;
}

TEST_F(Input, WaitKeyWaitsForEverythingUpThenAPress)
{
    FocusWindow();
    ASSERT_TRUE(Xdotool("keydown a"));
    // 0x1E is the number the key table above gives "a". The key is confirmed down before WaitKey
    // starts, so the wait begins with a key held.
    ASSERT_TRUE(PollUntil([] { return KeyStates()[0x1E] == 1; }));

    // While WaitKey runs: the held key goes up, and later another is pressed.
    std::atomic<long long> releasedAt{-1}, pressedAt{-1};
    const auto start = Clock::now();
    // Acts as the player while the main thread is blocked in WaitKey: it releases a at about 400
    // ms and presses b at about 800 ms.
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("keyup a");
        releasedAt = MsSince(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Stamped before the keydown is sent, so a return at or after this time cannot be a return
        // caused by the release alone.
        pressedAt = MsSince(start);
        Xdotool("keydown b");
    });
    const int key = WaitKey();
    const long long returnedAt = MsSince(start);
    player.join();
    // Releases b so the X server does not keep it held into later tests.
    Xdotool("keyup b");

    // 0x30 is B: the key pressed after the release must be the one returned, not the a that was
    // held at the start.
    EXPECT_EQ(key, 0x30) << "the key pressed after all were up (B)";
    EXPECT_GE(releasedAt.load(), 0);
    EXPECT_GE(returnedAt, pressedAt.load()) << "returned before the press";
}

TEST_F(Input, WaitKeyTakesAMouseButtonAfterItWasReleased)
{
    FocusWindow();
    ASSERT_TRUE(Xdotool("mousedown 1"));
    // The left button is confirmed held, so WaitKey starts with a button already down.
    ASSERT_TRUE(PollUntil([] { return GetMouseInput() == MOUSE_INPUT_LEFT; }));
    std::atomic<long long> pressedAt{-1};
    const auto start = Clock::now();
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("mouseup 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        pressedAt = MsSince(start);
        // click sends a press followed by a release.
        Xdotool("click 1");
    });
    WaitKey();
    const long long returnedAt = MsSince(start);
    player.join();
    EXPECT_GE(pressedAt.load(), 0);
    // A return at or after the click shows that the button held at the start did not end the wait.
    EXPECT_GE(returnedAt, pressedAt.load());
}

}  // namespace
