// The real platform: the window, the frame, input and waits on SDL2. The game draws on
// our own 32-bit back surface (draw.cpp, text.cpp); ScreenFlip shows it, scaled into the
// window if the window has another size: through SDL's renderer where the display draws
// in hardware, else straight into the window's own surface, which brings in no GL.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <poll.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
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
// seen within a slice while the waiting game stays off the processor. On X11 a wait
// sleeps instead until the X server sends something, and looks at least this often.
constexpr auto waitSlice = std::chrono::milliseconds(10);
constexpr auto longestXSleep = std::chrono::milliseconds(500);

struct Host {
    // Settings, taken before or after start.
    std::string title;
    int width = 640;
    int height = 720;
    bool windowed = true;

    SDL_Window* window = nullptr;
    // Shown through the renderer: the last flipped frame is the texture.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Shown through the window surface: the last flipped frame is kept here, to show it
    // again when the window is uncovered or resized.
    SDL_Surface* flipped = nullptr;
    // Tests ask for the renderer on a display without hardware drawing, to keep both ways
    // of showing a frame covered.
    bool rendererAlways = false;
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

// Where the draw screen lies in an area of width x height: as large as fits with its own
// shape, centred, the rest black.
SDL_Rect ShownRect(int width, int height)
{
    const Host& host = H();
    const double scale =
        std::min(width / static_cast<double>(host.width), height / static_cast<double>(host.height));
    SDL_Rect rect;
    rect.w = std::max(1, static_cast<int>(host.width * scale));
    rect.h = std::max(1, static_cast<int>(host.height * scale));
    rect.x = (width - rect.w) / 2;
    rect.y = (height - rect.h) / 2;
    return rect;
}

void PresentOnSurface()
{
    Host& host = H();
    // Valid again after a resize: SDL makes the surface anew for the new size.
    SDL_Surface* target = SDL_GetWindowSurface(host.window);
    if (target == nullptr)
        return;
    SDL_Rect shown = ShownRect(target->w, target->h);
    if (shown.w != target->w || shown.h != target->h)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (shown.w == host.flipped->w && shown.h == host.flipped->h)
        SDL_BlitSurface(host.flipped, nullptr, target, &shown);
    else if (target->format->format != host.flipped->format->format ||
             SDL_SoftStretchLinear(host.flipped, nullptr, target, &shown) != 0)
        SDL_BlitScaled(host.flipped, nullptr, target, &shown);
    SDL_UpdateWindowSurface(host.window);
}

// Shows the last flipped frame again.
void Present()
{
    Host& host = H();
    if (host.renderer == nullptr) {
        PresentOnSurface();
        return;
    }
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

// Sleeps until the deadline, or until the window may have news. Every wake-up costs the
// processor more than the look itself, the more so on a busy machine, so on X11 it sleeps
// on the X connection and wakes only when the server sends an event (or a signal comes).
void SleepSlice(Clock::time_point deadline)
{
    const Clock::time_point now = Clock::now();
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (H().window != nullptr && SDL_GetWindowWMInfo(H().window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        // Events already read from the connection would never make it readable.
        if (XEventsQueued(display, QueuedAfterFlush) > 0 || deadline <= now)
            return;
        const auto wake = std::min(deadline, now + longestXSleep);
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(ms));
        return;
    }
#endif
    std::this_thread::sleep_until(std::min(deadline, now + waitSlice));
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

// Whether the X server draws in hardware: its direct-rendering extensions say so, and
// asking costs no GL. Xvfb, VNC servers and the like have none; there SDL's renderer
// would load a GL rasteriser that runs on the processor, heavier than the frame itself.
// Displays other than X11 are left to the renderer's own answer.
bool DisplayDrawsInHardware()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(H().window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error))
            return true;
    }
    return false;
#else
    return true;
#endif
}

// A renderer that draws on the processor, SDL's own or a GL that only rasterises in
// software (Mesa's llvmpipe, softpipe, swrast): no gain over the window surface.
bool RendererInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
        return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's GL context is current once it is made.
    constexpr unsigned int glRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(glRenderer) : nullptr;
    if (name == nullptr)
        return false;
    std::string lower;
    for (const unsigned char* c = name; *c != 0; ++c)
        lower += static_cast<char>(std::tolower(*c));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(soft) != std::string::npos)
            return true;
    return false;
}

void DropRenderer()
{
    Host& host = H();
    if (host.texture != nullptr)
        SDL_DestroyTexture(host.texture);
    if (host.renderer != nullptr)
        SDL_DestroyRenderer(host.renderer);
    host.texture = nullptr;
    host.renderer = nullptr;
}

bool StartRenderer(bool hardwareOnly)
{
    Host& host = H();
    host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (host.renderer == nullptr)
        host.renderer = SDL_CreateRenderer(host.window, -1, 0);
    if (host.renderer == nullptr || (hardwareOnly && RendererInSoftware(host.renderer))) {
        DropRenderer();
        return false;
    }
    // The draw screen keeps its size; a window of another size shows it scaled and
    // letterboxed, and the pointer is mapped back (GetMousePoint).
    SDL_RenderSetLogicalSize(host.renderer, host.width, host.height);
    host.texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     host.width, host.height);
    if (host.texture == nullptr) {
        DropRenderer();
        return false;
    }
    SDL_SetTextureScaleMode(host.texture, SDL_ScaleModeLinear);
    return true;
}

bool StartSurface()
{
    Host& host = H();
    // Off, SDL gives the window a plain shared-memory image instead of a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(host.window) == nullptr)
        return false;
    // The back surface's 0xFFRRGGBB pixels read as XRGB, the window's usual format, so a
    // frame is shown with a plain copy.
    host.flipped = SDL_CreateRGBSurfaceWithFormat(0, host.width, host.height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (host.flipped == nullptr)
        return false;
    SDL_SetSurfaceBlendMode(host.flipped, SDL_BLENDMODE_NONE);
    SDL_FillRect(host.flipped, nullptr, 0);
    return true;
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
    const bool hardware = DisplayDrawsInHardware();
    bool shown = (hardware || host.rendererAlways) && StartRenderer(!host.rendererAlways);
    if (!shown)
        shown = StartSurface();
    // A display whose windows have no surface of their own still has a renderer.
    if (!shown)
        shown = StartRenderer(false);
    if (!shown) {
        std::fprintf(stderr, "quilbery: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // After the renderer: making one may build the window anew.
    ShowTitle();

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
    DropRenderer();
    if (host.flipped != nullptr)
        SDL_FreeSurface(host.flipped);
    if (host.window != nullptr)
        SDL_DestroyWindow(host.window);
    host.flipped = nullptr;
    host.window = nullptr;
}

// Keeps the back surface as the frame shown from now on.
void KeepFlipped()
{
    Host& host = H();
    const BackSurface& back = Back();
    if (host.renderer != nullptr) {
        SDL_UpdateTexture(host.texture, nullptr, back.pixels.data(), back.width * 4);
        return;
    }
    SDL_Surface* flipped = host.flipped;
    for (int y = 0; y < back.height; ++y)
        std::memcpy(static_cast<char*>(flipped->pixels) + static_cast<std::size_t>(y) * flipped->pitch,
                    back.pixels.data() + static_cast<std::size_t>(y) * back.width, back.width * 4u);
}

// The point of the draw screen under a point of the window.
void WindowToDrawScreen(int windowX, int windowY, int& x, int& y)
{
    Host& host = H();
    float drawX = 0, drawY = 0;
    if (host.renderer != nullptr) {
        SDL_RenderWindowToLogical(host.renderer, windowX, windowY, &drawX, &drawY);
    } else {
        int width = 0, height = 0;
        SDL_GetWindowSize(host.window, &width, &height);
        const SDL_Rect shown = ShownRect(width, height);
        drawX = static_cast<float>(windowX - shown.x) * host.width / shown.w;
        drawY = static_cast<float>(windowY - shown.y) * host.height / shown.h;
    }
    x = static_cast<int>(std::floor(drawX));
    y = static_cast<int>(std::floor(drawY));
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
    sdl::KeepFlipped();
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
    sdl::KeepFlipped();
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
        sdl::WindowToDrawScreen(windowX, windowY, x, y);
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

void ShowThroughRenderer(bool always) { H().rendererAlways = always; }

bool ShownThroughRenderer() { return H().renderer != nullptr; }

}  // namespace sdl_test
