// しょうめんとっぱぁ in a real window: the runner played frame by frame with the real mouse
// and keys (xdotool), and a picture of each view kept in test-output/class4/ of the build
// folder for a person to look at: a fresh stage, a turned ring, a held list over a
// command's help, the program view and both rules pages.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "frame/signals.h"
#include "tests/window/window_support.h"
#include "worlds/class4/class4_board.h"
#include "worlds/stage_runners.h"

namespace {

namespace fs = std::filesystem;

const fs::path RunFolder = RUN_DIR;
const fs::path ShotFolder = RunFolder.parent_path() / "test-output" / "class4";

bool IsColor(std::uint32_t pixel, int r, int g, int b)
{
    return pixel == ((static_cast<std::uint32_t>(r) << 16) | (g << 8) | b);
}

int CountLit(const Picture& shot, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += shot.At(x, y) != 0;
    return n;
}

int CountColor(const Picture& shot, int x1, int y1, int x2, int y2, int r, int g, int b)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += IsColor(shot.At(x, y), r, g, b);
    return n;
}

class Class4Window : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FocusWindow();
        LoadGamePictures(resources);
        if (HasFatalFailure()) return;
        NewProgress(record);
        record.currentClass = 4;
        // Class 4 was cleared once at Lv.2: no introduction.
        record.resultBytes[4 * 3 + 1] = 0x01;
        fs::create_directories(ShotFolder);
        id = std::to_string(window);
    }

    // One frame as the main loop runs it.
    int Frame()
    {
        ProcessMessage();
        ClearDrawScreen();
        SetDrawScreen(DX_SCREEN_BACK);
        const int result = Class4StageRunner(record, resources, step, ModeNone);
        drawn = BackSurface();
        ScreenFlip();
        RefreshKeyHoldFrames();
        return result;
    }

    void PointAtCell(int row, int col)
    {
        const int x = 41 + 40 * col, y = 121 + 40 * row;
        ASSERT_TRUE(PollUntil([&] {
            Xdotool("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y));
            int px = -1, py = -1;
            GetMousePoint(&px, &py);
            return px == x && py == y;
        }));
    }

    void Button(bool down)
    {
        ASSERT_TRUE(Xdotool(down ? "mousedown 1" : "mouseup 1"));
        ASSERT_TRUE(PollUntil([&] { return ((GetMouseInput() & MOUSE_INPUT_LEFT) != 0) == down; }));
    }

    // Press on one cell, move to another with the button held, release there.
    void Drag(int fromRow, int fromCol, int toRow, int toCol)
    {
        PointAtCell(fromRow, fromCol);
        Button(true);
        Frame();
        PointAtCell(toRow, toCol);
        Frame();
        Button(false);
        Frame();
    }

    // A frame in which the runner waits for a key: the player taps a key now and then
    // until the frame is over, so a tap that comes before the wait has begun is not the
    // only one.
    void FrameWithKey()
    {
        std::atomic<bool> over{false};
        std::thread player([&over] {
            while (!over) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (!over)
                    Xdotool("key space");
            }
        });
        Frame();
        over = true;
        player.join();
    }

    void Shot(const std::string& name)
    {
        std::vector<std::uint32_t> pixels;
        for (std::uint32_t p : drawn.pixels)
            pixels.push_back(p | 0xFF000000u);
        WritePng(ShotFolder / (name + ".png"), drawn.width, drawn.height, pixels);
    }

    ProgressRecord record{};
    ScreenResources resources{};
    std::uint16_t step = 1;
    std::string id;
    Picture drawn;
};

TEST_F(Class4Window, AFreshStageAndATurnedRing)
{
    record.reloadFlag[3] = ReloadNewStage;
    ASSERT_EQ(Frame(), RunnerContinue);
    PointAtCell(4, 6);
    Frame();
    Frame();
    Shot("1-fresh-stage");
    // The label of the list head A stands on its plate: green on the plate's cell.
    EXPECT_GT(CountColor(drawn, 60, 140, 100, 160, 0, 255, 0), 20);
    EXPECT_GT(CountColor(drawn, 300, 380, 340, 420, 0, 255, 0), 10) << "ルール on its button";

    step = 3;
    Ring().RingTransform = 4 + RingTransforms;
    Frame();
    Shot("2-turned-ring");
    // Transform 4: the line of play runs down column 8, the goal at the top; row 8 is empty
    // but for the cross block in its corner.
    EXPECT_GT(CountLit(drawn, 342, 102, 378, 138), 400) << "the goal on (0,8)";
    EXPECT_EQ(CountLit(drawn, 24, 424, 56, 456), 0) << "nothing left on (8,0)";
}

TEST_F(Class4Window, HeldCommandsTheirHelpAndTheProgramView)
{
    record.reloadFlag[3] = ReloadNewStage;
    ASSERT_EQ(Frame(), RunnerContinue);
    // List A opened and held over すすむ: its help.
    PointAtCell(1, 1);
    Button(true);
    Frame();
    Frame();
    Shot("3-list-a");
    PointAtCell(2, 1);
    Frame();
    Shot("4-list-a-help-of-susumu");
    Button(false);
    Frame();
    // List B over うしろからとる.
    PointAtCell(1, 5);
    Button(true);
    Frame();
    PointAtCell(3, 5);
    Frame();
    Shot("5-list-b-help-of-ushirokaratoru");
    PointAtCell(4, 6);
    Button(false);
    Frame();
    // A command dragged over the board, with the button it goes to.
    PointAtCell(2, 5);
    Button(true);
    Frame();
    PointAtCell(4, 6);
    Frame();
    Shot("6-command-dragged");
    PointAtCell(3, 4);
    Frame();
    Button(false);
    Frame();
    // Two more, then the program view on the held registration button.
    Drag(5, 4, 3, 4);
    Drag(2, 1, 3, 4);
    PointAtCell(3, 4);
    Button(true);
    Frame();
    Frame();
    Shot("7-program-view");
    Button(false);
    Frame();
    // The robot held: its description.
    PointAtCell(8, 6);
    Button(true);
    Frame();
    Frame();
    Shot("8-robot-held");
    Button(false);
    Frame();
    // A refused pick: もどる after すすむ.
    PointAtCell(3, 1);
    Button(true);
    Frame();
    Frame();
    Shot("9-refused-pick");
    Button(false);
    Frame();
    // The hint.
    PointAtCell(2, 4);
    Button(true);
    Frame();
    Frame();
    Shot("10-hint");
    Button(false);
    Frame();
}

TEST_F(Class4Window, BothRulesPages)
{
    record.reloadFlag[3] = ReloadNewStage;
    ASSERT_EQ(Frame(), RunnerContinue);
    PointAtCell(7, 7);
    Button(true);
    Frame();
    Frame();
    Shot("11-rules-page-1");
    // Its red line stands on the board.
    EXPECT_GT(CountColor(drawn, 131, 146, 320, 162, 255, 0, 0), 20);
    Button(false);
    Frame();
    PointAtCell(4, 6);
    FrameWithKey();
    Shot("12-rules-page-2");
    EXPECT_GT(CountColor(drawn, 131, 166, 320, 182, 255, 0, 0), 20);
    FrameWithKey();
    Frame();
    Shot("13-rules-closed");
    EXPECT_EQ(CountColor(drawn, 131, 146, 320, 182, 255, 0, 0), 0);
}

}  // namespace
