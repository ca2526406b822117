// What the parts of the SDL platform share: the back surface, the window and the
// key table. Nothing outside platform/sdl includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

// Our own draw screen: 32-bit pixels 0xAARRGGBB, alpha always 0xFF, row after row.
struct BackSurface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

BackSurface& Back();
// True between a successful DxLib_Init and DxLib_End.
bool Started();

// A colour from GetColor as a pixel of the back surface.
inline std::uint32_t Pixel(int color) { return 0xFF000000u | (static_cast<std::uint32_t>(color) & 0xFFFFFFu); }

// The key number of an SDL scancode, 0 when the key has none.
int KeyNumber(SDL_Scancode scancode);

// Text: finds IPAGothic through fontconfig (false, with the one-line message on stderr,
// when it is not there), and drops every opened font and cached glyph.
bool OpenDefaultFont();
void CloseFonts();

// Pictures: drops every loaded picture.
void FreeGraphs();

}  // namespace sdl
