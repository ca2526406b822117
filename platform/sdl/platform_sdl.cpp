// The real platform: the window, the frame, input and waits on SDL2. The game draws on
// our own 32-bit back surface (draw.cpp, text.cpp); ScreenFlip copies it into a
// streaming texture and shows it, scaled into the window if the window has another size.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "frame/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_test_access.h"

namespace sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Waits sleep in slices this long between looks at the window, so a close or a key is
// seen within a slice while the waiting game stays off the processor.
constexpr auto waitSlice = std::chrono::milliseconds(10);

struct Host {
    // Settings, taken before or after start.
    std::string title;
    int width = 640;
    int height = 720;
    bool windowed = true;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool started = false;
    bool closed = false;

    // Frame pacing: the display's refresh period and when the next flip may be shown.
    bool pacing = true;
    Clock::duration period = std::chrono::microseconds(16667);
    Clock::time_point nextFlip{};

    // A press seen by the last pump of events: its key number, or 0 for a mouse button.
    bool pressSeen = false;
    int pressedKey = 0;
};

Host& H()
{
    static Host host;
    return host;
}

BackSurface& TheBack()
{
    static BackSurface back;
    return back;
}

// Shows the last flipped frame again.
void Present()
{
    Host& host = H();
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    SDL_RenderClear(host.renderer);
    SDL_RenderCopy(host.renderer, host.texture, nullptr, nullptr);
    SDL_RenderPresent(host.renderer);
}

void Close()
{
    Host& host = H();
    if (host.closed)
        return;
    host.closed = true;
    // Gone at once for the player, whatever the game still does before it ends.
    SDL_HideWindow(host.window);
}

void HandleEvent(const SDL_Event& event)
{
    Host& host = H();
    switch (event.type) {
    case SDL_QUIT:
        Close();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            Close();
        else if (!host.closed && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            Present();
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat && !host.pressSeen) {
            host.pressSeen = true;
            host.pressedKey = KeyNumber(event.key.keysym.scancode);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (!host.pressSeen) {
            host.pressSeen = true;
            host.pressedKey = 0;
        }
        break;
    default:
        break;
    }
}

void Pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

// Any key or mouse button held; its key number (0 for a button or a key without one).
bool AnythingDown(int& key)
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode)
        if (keys[scancode]) {
            key = KeyNumber(static_cast<SDL_Scancode>(scancode));
            return true;
        }
    key = 0;
    return SDL_GetMouseState(nullptr, nullptr) != 0;
}

void SleepSlice(Clock::time_point deadline)
{
    const Clock::time_point wake = std::min(deadline, Clock::now() + waitSlice);
    std::this_thread::sleep_until(wake);
}

// The window size that fits the draw screen on the desktop: the draw screen's own size,
// or smaller with the same shape on a desktop too small for it.
void FittingWindowSize(int& width, int& height)
{
    Host& host = H();
    width = host.width;
    height = host.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // Room for the window's frame and title bar.
    const double room = std::min((usable.w - 16) / static_cast<double>(host.width),
                                 (usable.h - 48) / static_cast<double>(host.height));
    if (room >= 1.0 || room <= 0.2)
        return;
    width = static_cast<int>(host.width * room);
    height = static_cast<int>(host.height * room);
}

// SDL writes the old-style WM_NAME in the process's locale, which leaves the Japanese
// title as mojibake for tools that read that property (window lists, xdotool search);
// the title is UTF-8, so say so.
void ShowTitle()
{
    Host& host = H();
    SDL_SetWindowTitle(host.window, host.title.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(host.window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(host.title.c_str());
    const int length = static_cast<int>(host.title.size());
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, utf8, 8, PropModeReplace, bytes, length);
    XChangeProperty(display, info.info.x11.window, XA_WM_ICON_NAME, utf8, 8, PropModeReplace, bytes, length);
    XFlush(display);
#endif
}

bool CreateWindow()
{
    Host& host = H();
    int width = 0, height = 0;
    FittingWindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!host.windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    host.window = SDL_CreateWindow(host.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   flags);
    if (host.window == nullptr) {
        std::fprintf(stderr, "quilbery: cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (host.renderer == nullptr)
        host.renderer = SDL_CreateRenderer(host.window, -1, 0);
    if (host.renderer == nullptr)
        host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_SOFTWARE);
    if (host.renderer == nullptr) {
        std::fprintf(stderr, "quilbery: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // After the renderer: making one may build the window anew.
    ShowTitle();
    // The draw screen keeps its size; a window of another size shows it scaled and
    // letterboxed, and the pointer is mapped back (GetMousePoint).
    SDL_RenderSetLogicalSize(host.renderer, host.width, host.height);
    host.texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     host.width, host.height);
    if (host.texture == nullptr) {
        std::fprintf(stderr, "quilbery: cannot make the screen texture: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(host.texture, SDL_ScaleModeLinear);

    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(host.window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 500)
        host.period = std::chrono::microseconds(1000000 / mode.refresh_rate);
    else
        host.period = std::chrono::microseconds(16667);
    return true;
}

void DestroyWindow()
{
    Host& host = H();
    if (host.texture != nullptr)
        SDL_DestroyTexture(host.texture);
    if (host.renderer != nullptr)
        SDL_DestroyRenderer(host.renderer);
    if (host.window != nullptr)
        SDL_DestroyWindow(host.window);
    host.texture = nullptr;
    host.renderer = nullptr;
    host.window = nullptr;
}

}  // namespace

BackSurface& Back() { return TheBack(); }
bool Started() { return H().started; }

}  // namespace sdl

using sdl::H;

int SetOutApplicationLogValidFlag(int /*logFlag*/) { return 0; }

int ChangeWindowMode(int windowFlag)
{
    H().windowed = windowFlag != FALSE;
    return 0;
}

int SetGraphMode(int width, int height, int /*colorBitDepth*/, int /*refreshRate*/)
{
    if (H().started || width < 1 || height < 1 || width > 8192 || height > 8192)
        return -1;
    H().width = width;
    H().height = height;
    return 0;
}

int SetMainWindowText(const char* windowText)
{
    H().title = windowText != nullptr ? windowText : "";
    if (H().window != nullptr)
        sdl::ShowTitle();
    return 0;
}

int DxLib_Init()
{
    sdl::Host& host = H();
    if (host.started)
        return 0;
    // The font first: without it the game cannot show a word, so it says so and stops.
    if (!sdl::OpenDefaultFont())
        return -1;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quilbery: cannot start the display (is DISPLAY set?): %s\n", SDL_GetError());
        sdl::CloseFonts();
        return -1;
    }
    // Without a display SDL falls back to a driver that shows nothing: the game would run
    // on where no one can see or close it. Those drivers only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        std::fprintf(stderr, "quilbery: cannot start the display (is DISPLAY set?): no window system found\n");
        sdl::CloseFonts();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return -1;
    }
    if (!sdl::CreateWindow()) {
        sdl::DestroyWindow();
        sdl::CloseFonts();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return -1;
    }
    // Keys are keys here, not text: no input method takes them.
    SDL_StopTextInput();

    sdl::BackSurface& back = sdl::Back();
    back.width = host.width;
    back.height = host.height;
    back.pixels.assign(static_cast<std::size_t>(back.width) * back.height, sdl::Pixel(0));
    SDL_UpdateTexture(host.texture, nullptr, back.pixels.data(), back.width * 4);
    host.started = true;
    host.closed = false;
    host.pressSeen = false;
    sdl::Present();
    host.nextFlip = sdl::Clock::now();
    return 0;
}

int DxLib_End()
{
    sdl::Host& host = H();
    if (!host.started)
        return -1;
    sdl::DestroyWindow();
    sdl::CloseFonts();
    sdl::FreeGraphs();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    sdl::Back() = sdl::BackSurface{};
    host.started = false;
    host.closed = false;
    return 0;
}

int ProcessMessage()
{
    if (!H().started)
        return -1;
    sdl::Pump();
    return H().closed ? -1 : 0;
}

int SetDrawScreen(int drawScreen) { return drawScreen == DX_SCREEN_BACK ? 0 : -1; }

int ScreenFlip()
{
    sdl::Host& host = H();
    if (!host.started || host.closed)
        return -1;
    const sdl::BackSurface& back = sdl::Back();
    SDL_UpdateTexture(host.texture, nullptr, back.pixels.data(), back.width * 4);
    // Shown no sooner than one refresh after the last frame. Where the renderer waits for
    // the display's refresh itself, the wait here ends just before it, so the two agree.
    if (host.pacing)
        std::this_thread::sleep_until(host.nextFlip);
    sdl::Present();
    const auto now = sdl::Clock::now();
    host.nextFlip = std::max(host.nextFlip + host.period, now + host.period - std::chrono::milliseconds(2));
    return 0;
}

int GetHitKeyStateAll(char* keyStateBuf)
{
    std::memset(keyStateBuf, 0, 256);
    if (!H().started)
        return -1;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode)
        if (keys[scancode]) {
            const int number = sdl::KeyNumber(static_cast<SDL_Scancode>(scancode));
            if (number != 0)
                keyStateBuf[number] = 1;
        }
    return 0;
}

int GetMouseInput()
{
    if (!H().started)
        return 0;
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    int bits = 0;
    if (buttons & SDL_BUTTON_LMASK)
        bits |= MOUSE_INPUT_LEFT;
    if (buttons & SDL_BUTTON_RMASK)
        bits |= MOUSE_INPUT_RIGHT;
    if (buttons & SDL_BUTTON_MMASK)
        bits |= MOUSE_INPUT_MIDDLE;
    return bits;
}

int GetMousePoint(int* xBuf, int* yBuf)
{
    int x = 0, y = 0;
    if (H().started) {
        int windowX = 0, windowY = 0;
        SDL_GetMouseState(&windowX, &windowY);
        float drawX = 0, drawY = 0;
        SDL_RenderWindowToLogical(H().renderer, windowX, windowY, &drawX, &drawY);
        x = static_cast<int>(std::floor(drawX));
        y = static_cast<int>(std::floor(drawY));
    }
    if (xBuf != nullptr)
        *xBuf = x;
    if (yBuf != nullptr)
        *yBuf = y;
    return H().started ? 0 : -1;
}

int WaitKey()
{
    sdl::Host& host = H();
    if (!host.started)
        return 0;
    const auto never = sdl::Clock::time_point::max();
    int key = 0;
    // Whatever is still held from before does not count: first everything up.
    while (true) {
        sdl::Pump();
        if (host.closed)
            return 0;
        if (!sdl::AnythingDown(key))
            break;
        sdl::SleepSlice(never);
    }
    host.pressSeen = false;
    while (true) {
        sdl::Pump();
        if (host.closed)
            return 0;
        if (host.pressSeen)
            return host.pressedKey;
        if (sdl::AnythingDown(key))
            return key;
        sdl::SleepSlice(never);
    }
}

int WaitTimer(int waitTime)
{
    sdl::Host& host = H();
    const auto deadline = sdl::Clock::now() + std::chrono::milliseconds(std::max(waitTime, 0));
    while (true) {
        if (host.started) {
            sdl::Pump();
            if (host.closed)
                return 0;
        }
        if (sdl::Clock::now() >= deadline)
            return 0;
        sdl::SleepSlice(deadline);
    }
}

int GetDateTime(DATEDATA* dateBuf)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    dateBuf->Year = local.tm_year + 1900;
    dateBuf->Mon = local.tm_mon + 1;
    dateBuf->Day = local.tm_mday;
    dateBuf->Hour = local.tm_hour;
    dateBuf->Min = local.tm_min;
    dateBuf->Sec = local.tm_sec;
    return 0;
}

namespace sdl_test {

const std::uint32_t* BackPixels() { return sdl::Back().pixels.data(); }
int BackWidth() { return sdl::Back().width; }
int BackHeight() { return sdl::Back().height; }

int BackPixel(int x, int y)
{
    const sdl::BackSurface& back = sdl::Back();
    if (x < 0 || y < 0 || x >= back.width || y >= back.height)
        return -1;
    return static_cast<int>(back.pixels[static_cast<std::size_t>(y) * back.width + x] & 0xFFFFFFu);
}

unsigned long X11Window()
{
    if (H().window == nullptr)
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(H().window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    return static_cast<unsigned long>(info.info.x11.window);
#else
    return 0;
#endif
}

void ResizeWindow(int width, int height)
{
    if (H().window != nullptr)
        SDL_SetWindowSize(H().window, width, height);
}

void SetFramePacing(bool on) { H().pacing = on; }

}  // namespace sdl_test
