/*
 * Gives each real-window test a started platform in a throwaway folder, plus the tools the tests
 * use to drive and read the window. A global environment holds one X connection open for the whole
 * run. WindowTest::SetUp makes a temporary folder the working directory, then starts the platform
 * windowed at 640x720, and TearDown ends it and deletes the folder. PollUntil pumps ProcessMessage
 * between checks so the window takes in its events, while WaitUntil only sleeps, for a game
 * running as another process. Run, CommandOutput and Xdotool go through the shell, Screenshot
 * reads import's PPM into a Picture, and WritePng saves pixels through libpng.
 */
#include "tests/window/window_support.h"

#include <X11/Xlib.h>
#include <png.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace {
// mkdtemp replaces the XXXXXX in place with a unique name and creates that directory. If it fails,
// the system's temporary directory is used instead.
std::filesystem::path MakeFolder()
{
    char pattern[] = "/tmp/quilbery_window_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

// An X server started without -noreset resets whenever its last client leaves, and drops
// a client that connects in that moment: a game started then finds no display. Every
// window test keeps a connection of its own from start to end, so the clients that come
// and go meanwhile (the game, xdotool, import) are never the last.
class HeldDisplay : public ::testing::Environment {
public:
    // Runs once before the first test; TearDown runs once after the last.
    void SetUp() override
    {
        // Our own connection can meet a reset left by the test before: a refused
        // connection is tried again once the server is back.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Retries every 20 ms for up to 10 seconds.
        while ((display = XOpenDisplay(nullptr)) == nullptr && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(display, nullptr) << "no X display (run under xvfb-run)";
    }
    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay(display);
        display = nullptr;
    }

private:
    Display* display = nullptr;
};

// GoogleTest takes ownership of the environment it is given. The pointer exists only so that
// registration happens during static initialisation.
[[maybe_unused]] ::testing::Environment* const heldDisplay = ::testing::AddGlobalTestEnvironment(new HeldDisplay);
}  // namespace

void WindowTest::SetUp()
{
    // The working directory is set before the platform starts, so anything written relative to it,
    // such as Screenshot's file, lands in the folder TearDown deletes.
    folder = MakeFolder();
    std::filesystem::current_path(folder);
    // This call and the two after it come before DxLib_Init, so they are in force when the
    // platform starts.
    SetOutApplicationLogValidFlag(FALSE);
    ChangeWindowMode(TRUE);
    SetGraphMode(640, 720, 32);
    ASSERT_EQ(DxLib_Init(), 0) << "the platform did not start (is DISPLAY set?)";
    // The X id of the window, which xdotool and import use. 0 means no window was found, and that
    // stops the test.
    window = sdl_test::X11Window();
    ASSERT_NE(window, 0ul);
}

void WindowTest::TearDown()
{
    // The platform is ended first. Then the test leaves the folder before deleting it, and errors
    // are ignored so teardown does not throw.
    DxLib_End();
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(folder, ignored);
}

// The pointer is moved into the window and the focus set with --sync on every try. It stops only
// when SDL reports both keyboard and mouse focus, which PollUntil's pumping lets it see.
void WindowTest::FocusWindow()
{
    const std::string id = std::to_string(window);
    // Without a window manager the focus goes where it is set, and keys to the focus.
    ASSERT_TRUE(PollUntil(
        [&] {
            Xdotool("mousemove --window " + id + " 20 20");
            Xdotool("windowfocus --sync " + id);
            return SDL_GetKeyboardFocus() != nullptr && SDL_GetMouseFocus() != nullptr;
        },
        10000))
        << "the window did not get the keyboard focus";
}

// ProcessMessage runs before each check, so SDL's focus, key and mouse events have reached the
// state that done() reads. done() is checked at least once even with a timeout of 0, and the loop
// sleeps 5 ms between checks.
bool PollUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        ProcessMessage();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int Run(const std::string& command)
{
    const int status = std::system(command.c_str());
    // Anything that is not a normal exit gives -1, including a signal and system's own failure
    // status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CommandOutput(const std::string& command)
{
    std::string text;
    // If popen fails, the result is the empty string. The output is read in 256-byte pieces until
    // end of file.
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr)
            text += buffer;
        pclose(out);
    }
    // Only trailing line ends are stripped: "123\n" becomes "123", while line breaks inside the
    // text stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Calls no ProcessMessage, so it never touches a platform in this process. done() is checked
// before the deadline, so a condition that already holds returns true even with a timeout of 0.
// The loop polls every 50 ms.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The output is discarded; only exit status 0 counts as success.
bool Xdotool(const std::string& arguments) { return Run("xdotool " + arguments + " >/dev/null 2>&1") == 0; }

void SendCloseRequest(unsigned long window)
{
    // Uses a short-lived connection of its own, so it can be called from a helper thread while the
    // main thread is blocked in a wait.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A WM_PROTOCOLS client message whose first data word is the WM_DELETE_WINDOW atom, the form a
    // window manager sends for a close button.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

std::vector<char> KeyStates()
{
    // Starts as 256 zeros; GetHitKeyStateAll fills one char per key number.
    std::vector<char> states(256, 0);
    GetHitKeyStateAll(states.data());
    return states;
}

Picture Screenshot(unsigned long window)
{
    Picture picture;
    const std::filesystem::path file = std::filesystem::current_path() / "screenshot.ppm";
    // import writes a binary PPM to the current folder, replacing it on each call. If import
    // fails, the result is an empty Picture with width 0.
    if (Run("import -window " + std::to_string(window) + " -depth 8 " + file.string() + " 2>/dev/null") != 0)
        return picture;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Consumes the single whitespace byte after the maximum value, which separates the header from
    // the pixel bytes.
    in.get();
    // Any format other than P6 with a maximum of 255 also gives an empty Picture.
    if (magic != "P6" || maxValue != 255)
        return Picture{};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        picture.pixels.push_back((bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]);
    return picture;
}

Picture BackSurface()
{
    Picture picture;
    picture.width = sdl_test::BackWidth();
    picture.height = sdl_test::BackHeight();
    const std::uint32_t* pixels = sdl_test::BackPixels();
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.push_back(pixels[i] & 0xFFFFFF);
    return picture;
}

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // In memory on a little-endian machine, a 0xAARRGGBB word is the bytes B, G, R, A, which is
    // what BGRA reads. A row stride of 0 means the rows are packed at exactly width pixels.
    image.format = PNG_FORMAT_BGRA;
    ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr), 0);
}

void LoadGamePictures(ScreenResources& resources)
{
    int* const handles[14] = {&resources.graphBox1,  &resources.graphBox2,  &resources.graphBox3,
                              &resources.graphBox4,  &resources.graphBox5,  &resources.graphBox6,
                              &resources.graphBox7,  &resources.graphBox8,  &resources.graphBox9,
                              &resources.graphBox10, &resources.graphBox11, &resources.graphBox12,
                              &resources.graphBox13, &resources.graphBox14};
    // File n goes into handles[n - 1]. A failed ASSERT returns only from this helper, so the
    // pictures after it stay unloaded.
    for (int n = 1; n <= 14; ++n) {
        const std::string file = std::string(RUN_DIR) + "/zorvGraph_Box_" + std::to_string(n) + ".png";
        *handles[n - 1] = LoadGraph(file.c_str());
        ASSERT_GE(*handles[n - 1], 1) << file;
    }
}
