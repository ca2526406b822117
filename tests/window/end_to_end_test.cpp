// The whole game as a player meets it: the real executable in a real window (under Xvfb),
// played with xdotool from an empty folder. A screenshot of every step is kept in
// test-output/end_to_end/ of the build folder for a person to look at.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/window/window_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path RunFolder = RUN_DIR;
const fs::path ShotFolder = RunFolder.parent_path() / "test-output" / "end_to_end";
constexpr const char* SaveFile = "game_Quilbery.fil";
// Card values on the board.
constexpr int AceOfSpades = 1;
constexpr int KingOfClubs = 52;

// The guide runs 499 frames of 80 ms; a slow (sanitized) build takes longer.
constexpr int GuideTimeoutMs = 180000;
constexpr int StepTimeoutMs = 15000;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadFile(const fs::path& file)
{
    std::string text;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[1024];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        std::fclose(in);
    }
    return text;
}

// The byte of the saved board at cell (row, col), from its two hexadecimal characters.
int SavedCell(const std::string& save, int row, int col)
{
    return std::stoi(save.substr(384 + 2 * (9 * row + col), 2), nullptr, 16);
}

bool IsColor(std::uint32_t pixel, int r, int g, int b)
{
    return pixel == ((static_cast<std::uint32_t>(r) << 16) | (g << 8) | b);
}

// Pixels of one colour within a rectangle of the window.
int CountColor(const Picture& shot, int x1, int y1, int x2, int y2, int r, int g, int b)
{
    int n = 0;
    for (int y = y1; y < y2 && y < shot.height; ++y)
        for (int x = x1; x < x2 && x < shot.width; ++x)
            n += IsColor(shot.At(x, y), r, g, b);
    return n;
}

int CountLit(const Picture& shot, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2 && y < shot.height; ++y)
        for (int x = x1; x < x2 && x < shot.width; ++x)
            n += shot.At(x, y) != 0;
    return n;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quilbery_play_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // An empty copy of the run folder: the program and its pictures, no save file.
        ASSERT_TRUE(fs::exists(QUILBERY_EXE)) << QUILBERY_EXE;
        fs::copy_file(QUILBERY_EXE, folder / "quilbery");
        for (int n = 1; n <= 14; ++n) {
            const std::string picture = "zorvGraph_Box_" + std::to_string(n) + ".png";
            fs::copy_file(RunFolder / picture, folder / picture);
        }
        std::error_code ignored;
        fs::remove_all(ShotFolder, ignored);
        fs::create_directories(ShotFolder);
        previous = fs::current_path();
        fs::current_path(folder);
    }

    void TearDown() override
    {
        Stop();
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Starts the game in the play folder and waits for its window.
    void Start()
    {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // In the sanitized build the leak check at the game's exit stops in the X and font
            // libraries it cannot trace; memory errors still end the game with a failure.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (chdir(folder.c_str()) == 0)
                execl("./quilbery", "quilbery", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::string found = CommandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
                window = found.empty() ? 0 : std::stoul(found.substr(0, found.find('\n')));
                return window != 0;
            },
            StepTimeoutMs))
            << "no window of the game appeared";
        // Without a window manager the keyboard goes where the focus is set.
        ASSERT_TRUE(WaitUntil(
            [&] {
                Xdotool("mousemove --window " + Id() + " 630 710");
                return Xdotool("windowfocus --sync " + Id());
            },
            StepTimeoutMs))
            << "the game's window did not take the focus";
    }

    // Kills the game if it still runs.
    void Stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    // Waits for the game to end by itself; its exit status, or -1 when it did not end.
    int WaitForExit()
    {
        int status = 0;
        const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, StepTimeoutMs);
        if (!ended)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Id() const { return std::to_string(window); }
    std::string Title() const { return CommandOutput("xdotool getwindowname " + Id() + " 2>/dev/null"); }

    // A key held for a few frames: the game reads the keys once a frame.
    void HoldKey(const std::string& key)
    {
        Xdotool("keydown " + key);
        Pause(300);
        Xdotool("keyup " + key);
        Pause(300);
    }

    void PointAt(int x, int y)
    {
        Xdotool("mousemove --window " + Id() + " " + std::to_string(x) + " " + std::to_string(y));
    }

    // Press on one cell, move over a few frames to another, release there.
    void DragCard(int fromRow, int fromCol, int toRow, int toCol)
    {
        const int x0 = 41 + 40 * fromCol, y0 = 121 + 40 * fromRow;
        const int x1 = 41 + 40 * toCol, y1 = 121 + 40 * toRow;
        PointAt(x0, y0);
        Pause(300);
        Xdotool("mousedown 1");
        Pause(300);
        for (int step = 1; step <= 4; ++step) {
            PointAt(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
            Pause(150);
        }
        Pause(300);
        Xdotool("mouseup 1");
        Pause(300);
    }

    // The window as shown, kept as a numbered picture of the step.
    Picture Shot(const std::string& name)
    {
        Picture shot = Screenshot(window);
        if (shot.width > 0) {
            std::vector<std::uint32_t> pixels;
            for (std::uint32_t p : shot.pixels)
                pixels.push_back(p | 0xFF000000u);
            WritePng(ShotFolder / (std::to_string(++shots) + "-" + name + ".png"), shot.width, shot.height, pixels);
        }
        return shot;
    }

    fs::path folder;
    fs::path previous;
    pid_t pid = -1;
    unsigned long window = 0;
    int shots = 0;
};

TEST_F(EndToEnd, GuideClass2ExchangeSaveQuitResumeAndMoveDown)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";

    // First start, no save file: the guide runs to its prompt, then waits for a key.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Title(), "▼ヌピカタ[Quilbery]");
    const bool prompt = WaitUntil(
        [&] { return CountColor(Screenshot(window), 390, 550, 630, 590, 255, 130, 170) > 20; }, GuideTimeoutMs);
    Shot("guide-end");
    ASSERT_TRUE(prompt) << "the guide never showed its prompt";
    HoldKey("space");

    // A new game in class 2: its board of cards.
    ASSERT_TRUE(WaitUntil([&] { return Title() == "▼▼そらてんびん"; }, StepTimeoutMs)) << Title();
    Pause(500);
    const Picture board = Shot("class2-board");
    EXPECT_GT(CountLit(board, 20, 100, 380, 460), 20000) << "no board drawn in class 2";

    // An exchange, as the game's texts teach it: the K of clubs to the escape cell on the
    // right, the ace of spades from the top left into its place, the K to the top left.
    DragCard(5, 7, 4, 8);
    Shot("king-to-escape-cell");
    DragCard(0, 0, 5, 7);
    DragCard(4, 8, 0, 0);
    Shot("exchange-done");

    // F2 in class 2 saves by hand.
    HoldKey("F2");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(SaveFile) && fs::file_size(SaveFile) == 896; }, StepTimeoutMs))
        << "no save file of 896 characters after F2";
    Shot("saved");
    std::string save = ReadFile(SaveFile);
    ASSERT_EQ(save.size(), 896u);
    EXPECT_EQ(save.substr(40, 4), "0002") << "the save names class 2";
    EXPECT_EQ(SavedCell(save, 0, 0), KingOfClubs) << "the K of clubs is not at the top left";
    EXPECT_EQ(SavedCell(save, 5, 7), AceOfSpades) << "the ace of spades is not at the bottom right";
    EXPECT_EQ(SavedCell(save, 4, 8), 0) << "the escape cell is not empty again";

    // Q ends the program.
    HoldKey("q");
    EXPECT_EQ(WaitForExit(), 0) << "Q did not end the program cleanly";

    // The second start resumes class 2 from the file at once, without the guide, on the
    // board as it was saved.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitUntil([&] { return Title() == "▼▼そらてんびん"; }, 5000))
        << "the second start did not go straight to class 2: " << Title();
    Pause(500);
    const Picture resumed = Shot("second-start");
    // The guide draws no board: the brown escape cell at the top shows the stage instead.
    EXPECT_GT(CountColor(resumed, 181, 101, 219, 139, 185, 122, 87), 1000) << "no board on the second start";
    HoldKey("F2");
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(SaveFile).size() == 896; }, StepTimeoutMs));
    save = ReadFile(SaveFile);
    EXPECT_EQ(SavedCell(save, 0, 0), KingOfClubs) << "the stage did not resume as saved";
    EXPECT_EQ(SavedCell(save, 5, 7), AceOfSpades) << "the stage did not resume as saved";

    // F1 moves down to the practice class (the move is saved) and its first stage starts.
    HoldKey("F1");
    ASSERT_TRUE(WaitUntil([&] { return Title() == "▼▼123てんとりぃ"; }, StepTimeoutMs)) << Title();
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(SaveFile).substr(40, 4) == "0001"; }, StepTimeoutMs))
        << "the move to class 1 was not saved";
    Pause(500);
    const Picture practice = Shot("class1-first-stage");
    EXPECT_GT(CountLit(practice, 20, 100, 380, 460), 5000) << "no stage drawn in class 1";

    HoldKey("q");
    EXPECT_EQ(WaitForExit(), 0) << "Q did not end the program cleanly";
}

}  // namespace
