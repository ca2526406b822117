// A look inside the real platform for its own tests and benchmarks; the game never
// includes this.
#pragma once

#include <cstdint>

namespace sdl_test {

// The back surface as drawn so far: BackWidth() x BackHeight() pixels 0xAARRGGBB.
const std::uint32_t* BackPixels();
int BackWidth();
int BackHeight();
// One pixel of the back surface without its alpha (0xRRGGBB), -1 outside it.
int BackPixel(int x, int y);

// The X11 id of the game window, 0 when there is none or the display is not X11.
unsigned long X11Window();
// Resizes the window (the draw screen keeps its size and is scaled into it).
void ResizeWindow(int width, int height);

// ScreenFlip waits for the display's refresh when on (the default); benchmarks turn
// it off to time the frame's own work.
void SetFramePacing(bool on);

// Frames go through SDL's renderer even on a display that does not draw in hardware (set
// before DxLib_Init), so tests cover that way of showing them too.
void ShowThroughRenderer(bool always);
// Whether the frames of the started platform go through the renderer (else through the
// window surface).
bool ShownThroughRenderer();

// Width in pixels of one line of UTF-8 text at the current font size.
int TextWidth(const char* utf8);

}  // namespace sdl_test
