// Class-4 play drawn by the real platform: a program running (a shot, a fall, the
// marker), a failure with its lines, and the robot jumping on its goal. The pictures are
// kept in test-output/class4/ of the build folder for a person to look at.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/window/window_support.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_turns.h"
#include "worlds/stage_runners.h"

namespace fs = std::filesystem;

namespace {

const fs::path ShotFolder = fs::path(RUN_DIR).parent_path() / "test-output" / "class4_play";

class Class4PlayWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FocusWindow();
        // The pointer rests below the board, over no cell.
        ASSERT_TRUE(Xdotool("mousemove --window " + std::to_string(window) + " 600 700"));
        LoadGamePictures(resources);
        if (HasFatalFailure()) return;
        NewProgress(record);
        record.currentClass = 4;
        record.resultBytes[4 * 3 + 1] = 0x01;  // played before: no introduction
        record.reloadFlag[3] = ReloadNewStage;
        fs::create_directories(ShotFolder);
    }

    int Frame()
    {
        ProcessMessage();
        SetDrawScreen(DX_SCREEN_BACK);
        ClearDrawScreen();
        RefreshKeyHoldFrames();
        const int result = Class4StageRunner(record, resources, 1, ModeNone);
        ScreenFlip();
        return result;
    }

    // The program as the compile leaves it; it runs from the next frame.
    static void Start(const std::vector<int>& commands)
    {
        int n = 0;
        for (int code : commands) Program().CommandProgram[n++] = code;
        Program().CommandProgram[n] = CmdEnd;
        Program().ProgramRunning = 1;
    }

    Picture Keep(const std::string& name)
    {
        Picture shot = BackSurface();
        std::vector<std::uint32_t> pixels(shot.pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | shot.pixels[i];
        WritePng(ShotFolder / (name + ".png"), shot.width, shot.height, pixels);
        return shot;
    }

    static int Count(const Picture& p, int x1, int y1, int x2, int y2, std::uint32_t colour)
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += p.At(x, y) == colour ? 1 : 0;
        return n;
    }

    ProgressRecord record{};
    ScreenResources resources{};
};

constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Yellow = 0xFFF200;
constexpr std::uint32_t Green = 0x00FF00;

TEST_F(Class4PlayWindow, AFailureThenAProgramPlayedToItsGoal)
{
    ASSERT_EQ(Frame(), RunnerContinue);  // the stage start
    ASSERT_EQ(Frame(), RunnerContinue);

    // まえにおく without armour: the robot's own failure, with its extra lines.
    Start({CmdPutFront});
    int frames = 0;
    while (Program().ProgramRunning == 1 && ++frames < 60) ASSERT_EQ(Frame(), RunnerContinue);
    const Picture failed = Keep("1-failure");
    EXPECT_GT(Count(failed, 30, 490, 380, 510, Red), 50) << "the reason line";
    EXPECT_GT(Count(failed, 30, 510, 380, 570, Yellow), 100) << "the lines after it";
    EXPECT_GT(Count(failed, 183, 266, 400, 300, Red), 100) << "the exclamation";
    for (frames = 0; frames < 120; ++frames) {
        const int result = Frame();
        if (result == RunnerFailed) break;
        ASSERT_EQ(result, RunnerContinue);
    }
    ASSERT_LT(frames, 120);

    // Template 0, G や ひ や ひ . R . X: take the [ひ]'s armour, let the next [ひ] fall on it,
    // take a [や]'s armour, walk to the goal and put the armour down behind it there.
    ASSERT_EQ(Frame(), RunnerContinue);
    Start({CmdForward, CmdTakeFront, CmdForward, CmdNone, CmdTakeFront, CmdForward, CmdForward, CmdNone,
           CmdForward, CmdNone, CmdForward, CmdPutBack});
    bool shotKept = false;
    bool raisedKept = false;
    for (frames = 0; frames < 700; ++frames) {
        const int other = TurnState().OtherCount;
        const int result = Frame();
        if (result != RunnerContinue) {
            EXPECT_EQ(result, 0x01) << "the clear mask";
            break;
        }
        if (!shotKept && TurnState().OtherCount == 1 && other == 0) {
            // The [や] at (8,3) has shot at the robot in [ひ] armour at (8,5) and fallen.
            const Picture shot = Keep("2-shot");
            EXPECT_GT(Count(shot, 150, 429, 230, 432, Red), 20) << "the shot's line";
            shotKept = true;
        }
        if (!raisedKept && Program().ProgramRunning == 0 && TurnState().GoalReachedCell.row == 8) {
            const Picture raised = Keep("3-clear-raised");
            EXPECT_GT(Count(raised, 20, 140, 400, 470, Green), 100) << "the green lines to the goal";
            raisedKept = true;
            for (int i = 0; i < 5; ++i) ASSERT_EQ(Frame(), RunnerContinue);
            const Picture lowered = Keep("4-clear-lowered");
            EXPECT_LT(Count(lowered, 20, 140, 400, 470, Green), 10);
        }
    }
    EXPECT_TRUE(shotKept);
    EXPECT_TRUE(raisedKept);
}

}  // namespace
