// Shared helpers of the real-window tests: a started platform per test, polling with a
// time limit, xdotool, the window's own X11 messages, and reading the screen back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/platform.h"
#include "frame/screens.h"
#include "platform/sdl/sdl_test_access.h"

// Starts the platform for the test and ends it after; works in a temporary folder.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the window the keyboard focus and the pointer; fails the test if it cannot.
    void FocusWindow();

    std::filesystem::path folder;
    unsigned long window = 0;
};

// Loads the game's 14 pictures from the run folder into resources; fails the test when
// one cannot be loaded.
void LoadGamePictures(ScreenResources& resources);

// Pumps the window's events until done() holds or the time runs out.
bool PollUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Waits, without touching this process's window, until done() holds or the time runs
// out (for the game run as a program of its own).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// Runs a shell command (xdotool, import) and gives its exit status.
int Run(const std::string& command);
// What a shell command prints, without its last line ends.
std::string CommandOutput(const std::string& command);
// Runs xdotool with the given arguments; true on success.
bool Xdotool(const std::string& arguments);

// Asks the window to close, as a window manager does when the player clicks its close
// button: a WM_DELETE_WINDOW message.
void SendCloseRequest(unsigned long window);

// The key-state table as the game reads it.
std::vector<char> KeyStates();

// A picture of the screen: pixels 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// The window's contents as shown, through ImageMagick's import.
Picture Screenshot(unsigned long window);
// The back surface as drawn so far.
Picture BackSurface();
// Writes a PNG of width x height RGBA pixels (0xAARRGGBB).
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels);
