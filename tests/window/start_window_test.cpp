// The real game in a real window, started as a player starts it the first time: in a
// folder with the pictures and no save file. The guide as shown is kept in
// test-output/start/ of the build folder for a person to look at.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/window/window_support.h"

namespace {

constexpr const char* Title = "▼ヌピカタ[Quilbery]";
const std::filesystem::path ShotFolder = std::filesystem::path(RUN_DIR).parent_path() / "test-output" / "start";

// The first line a shell command prints.
std::string FirstLine(const std::string& command)
{
    const std::string text = CommandOutput(command);
    return text.substr(0, text.find('\n'));
}

// Pixels of one colour (give or take a little) inside a rectangle of the picture.
int CountColour(const Picture& picture, int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    auto near = [](std::uint32_t a, std::uint32_t b, int shift) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        return d >= -8 && d <= 8;
    };
    int n = 0;
    for (int y = y1; y < y2 && y < picture.height; ++y)
        for (int x = x1; x < x2 && x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            if (near(p, colour, 16) && near(p, colour, 8) && near(p, colour, 0))
                ++n;
        }
    return n;
}

class StartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quilbery_start_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Screenshots land in the current folder, the game runs in a folder of its own.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        runFolder = folder / "run";
        std::filesystem::create_directory(runFolder);
        for (const auto& entry : std::filesystem::directory_iterator(RUN_DIR))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), runFolder / entry.path().filename());
    }

    void TearDown() override
    {
        if (game > 0 && waitpid(game, nullptr, WNOHANG) == 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    void GuideShownThenClosed(const std::string& shotName);

    std::filesystem::path previous;
    std::filesystem::path folder;
    std::filesystem::path runFolder;
    pid_t game = -1;
};

// Starts the game, waits for its first-time guide (kept as shotName.png), closes the
// window and checks that the game ended with 0.
void StartWindowTest::GuideShownThenClosed(const std::string& shotName)
{
    game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        if (chdir(runFolder.c_str()) == 0)
            execl(QUILBERY_EXE, "quilbery", static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string id;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Found by its whole Japanese title, as a window list or a script would.
            id = FirstLine("xdotool search --name '^▼ヌピカタ\\[Quilbery\\]$' 2>/dev/null");
            return !id.empty();
        },
        20000))
        << "no window titled " << Title;
    EXPECT_EQ(FirstLine("xdotool getwindowname " + id), Title);
    const unsigned long window = std::stoul(id);

    // The guide: the green title, the pink heading beside it, the white rules below and
    // the green table on the right.
    Picture picture;
    const bool guideShown = WaitUntil(
        [&] {
            picture = Screenshot(window);
            return picture.width >= 640 && picture.height >= 720 &&
                   CountColour(picture, 30, 30, 300, 50, 0x00FF00) > 50 &&
                   CountColour(picture, 318, 30, 600, 50, 0xFF82AA) > 50 &&
                   CountColour(picture, 30, 70, 380, 470, 0xFFFFFF) > 500 &&
                   CountColour(picture, 390, 110, 640, 450, 0x00FF00) > 500;
        },
        20000);
    EXPECT_TRUE(guideShown) << "the first-time guide was not drawn";
    if (picture.width > 0) {
        std::vector<std::uint32_t> pixels;
        for (std::uint32_t p : picture.pixels)
            pixels.push_back(p | 0xFF000000u);
        std::error_code ignored;
        std::filesystem::create_directories(ShotFolder, ignored);
        WritePng(ShotFolder / (shotName + ".png"), picture.width, picture.height, pixels);
    }

    SendCloseRequest(window);
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(game, &status, WNOHANG) == game; }, 10000))
        << "the game did not end when its window was closed";
    game = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(runFolder / "game_Quilbery.fil.new"));
}

TEST_F(StartWindowTest, FirstStartShowsTheGuideAndClosingTheWindowEndsWithoutASave)
{
    GuideShownThenClosed("first_start");
    EXPECT_FALSE(std::filesystem::exists(runFolder / "game_Quilbery.fil"));
}

// An empty save file is no record: the game shows the guide as if there were none, and
// leaves the file alone until a save replaces it.
TEST_F(StartWindowTest, EmptySaveFileShowsTheGuideAndIsLeftAsItWas)
{
    std::FILE* file = std::fopen((runFolder / "game_Quilbery.fil").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    GuideShownThenClosed("empty_save");
    ASSERT_TRUE(std::filesystem::exists(runFolder / "game_Quilbery.fil"));
    EXPECT_EQ(std::filesystem::file_size(runFolder / "game_Quilbery.fil"), 0u);
}

// A FIFO at the save file's name is no save file either: reading it would wait for a
// writer that never comes, and the window would stay black and deaf to a close request.
TEST_F(StartWindowTest, FifoAtTheSaveNameShowsTheGuideAndClosingTheWindowEndsTheGame)
{
    ASSERT_EQ(mkfifo((runFolder / "game_Quilbery.fil").c_str(), 0666), 0);
    GuideShownThenClosed("fifo_save");
    EXPECT_TRUE(std::filesystem::is_fifo(runFolder / "game_Quilbery.fil"));
}

}  // namespace
