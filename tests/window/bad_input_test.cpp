// What the real platform does with broken input: pictures that cannot be read, and a
// machine without the font.
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "tests/window/window_support.h"

namespace {

using BadInput = WindowTest;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// A missing file gives an empty string, which the size check below catches for the sample picture.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(BadInput, UnreadablePicturesGiveMinusOne)
{
    const std::string good = ReadBytes(std::string(RUN_DIR) + "/zorvGraph_Box_8.png");
    ASSERT_GT(good.size(), 100u);
    std::string damaged = good;
    // The size check above keeps size - 20 from wrapping. Every seventh byte from offset 60 to 20
    // bytes before the end is flipped. The first 60 bytes and the tail stay intact, so the file
    // starts like a valid picture and breaks only inside its body.
    for (std::size_t i = 60; i < damaged.size() - 20; i += 7)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    std::string hugeHeader = good;
    // The IHDR width and height bytes (16 to 23) claim 1,000,000 x 1,000,000.
    const char huge[8] = {0x00, 0x0F, 0x42, 0x40, 0x00, 0x0F, 0x42, 0x40};
    // Overwrites exactly the eight bytes at offsets 16 to 23 and leaves the rest of the good file
    // untouched.
    hugeHeader.replace(16, 8, huge, 8);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture\n"},
        {"truncated.png", good.substr(0, good.size() / 2)},
        {"header_only.png", good.substr(0, 8)},
        {"damaged.png", damaged},
        {"huge.png", hugeHeader},
    };
    // Each case is written under its own name in the test's folder. The streamed name tells which
    // case failed.
    for (const Case& c : cases) {
        WriteBytes(folder / c.name, c.bytes);
        EXPECT_EQ(LoadGraph((folder / c.name).c_str()), -1) << c.name;
    }
    // A path that does not exist and a path that is a folder must also give -1.
    EXPECT_EQ(LoadGraph((folder / "missing.png").c_str()), -1);
    EXPECT_EQ(LoadGraph(folder.c_str()), -1) << "a folder";
    // A bad handle draws nothing and does not crash.
    EXPECT_EQ(DrawRotaGraph(100, 100, 1.0, 0.0, -1, FALSE), -1);
    // 999 stands for a handle that was never returned by a load.
    EXPECT_EQ(DrawRotaGraph(100, 100, 1.0, 0.0, 999, FALSE), -1);
    // And a good picture still loads after them.
    WriteBytes(folder / "good.png", good);
    // A good load still returns a handle of at least 1, so the failed loads left the loader
    // usable.
    EXPECT_GE(LoadGraph((folder / "good.png").c_str()), 1);
}

TEST(MissingFont, StartFailsWithOneLineNamingThePackage)
{
    // The process id in the name keeps runs at the same time apart. This test has no fixture, so
    // it makes and removes its own folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quilbery_nofont_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The config names only a cache folder and no font folders, so fontconfig can find no font.
    WriteBytes(folder / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + (folder / "cache").string() +
                                          "</cachedir></fontconfig>\n");
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);

    // Catch stderr in a file for the duration of the start.
    std::fflush(stderr);
    // The real stderr is saved with dup and fd 2 is pointed at the file. The flushes on either
    // side keep buffered output out of the wrong stream.
    const int saved = dup(2);
    FILE* capture = std::fopen((folder / "stderr.txt").c_str(), "w");
    ASSERT_NE(capture, nullptr);
    dup2(fileno(capture), 2);
    const int result = DxLib_Init();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(capture);
    // Removing the variable lets later tests see the system fonts again.
    unsetenv("FONTCONFIG_FILE");

    EXPECT_EQ(result, -1);
    const std::string message = ReadBytes(folder / "stderr.txt");
    EXPECT_NE(message.find("IPAGothic"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-ipafont-gothic"), std::string::npos) << message;
    // Exactly one newline means the message is a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(ProcessMessage(), -1) << "no window";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(MissingFont, TheGameStopsAtStartSayingWhichPackageHasIt)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quilbery_nofont_game_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + (folder / "cache").string() +
                                          "</cachedir></fontconfig>\n");
    // The game in its own folder, without a font, its stderr kept; killed if it hangs.
    const std::string command = "cd " + folder.string() + " && FONTCONFIG_FILE=" + (folder / "fonts.conf").string() +
                                " timeout 60 " + QUILBERY_EXE + " 2>" + (folder / "stderr.txt").string() + " >/dev/null";
    // timeout exits with 124 when it had to kill the command, so any other status means the game
    // stopped by itself.
    const int status = ::Run(command);
    EXPECT_NE(status, 124) << "the game did not stop";
    const std::string message = ReadBytes(folder / "stderr.txt");
    EXPECT_NE(message.find("fonts-ipafont-gothic"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(NoDisplay, TheGameStopsAtStartSayingSo)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quilbery_nodisplay_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // No window system at all: the game must not run on unseen, with no window to close.
    const std::string command = "cd " + folder.string() +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " + QUILBERY_EXE +
                                " 2>" + (folder / "stderr.txt").string() + " >/dev/null";
    // env -u removes every display variable, so the game can reach no window system.
    const int status = ::Run(command);
    EXPECT_NE(status, 124) << "the game did not stop";
    const std::string message = ReadBytes(folder / "stderr.txt");
    EXPECT_NE(message.find("quilbery: cannot start the display"), std::string::npos) << message;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
