/*
 * Tests of MainLoop on the fake platform. Each test scripts the frames with fake::Reset and often
 * puts WatchingScreen in ScreenTable[0], which records what it sees on each call in the global
 * seen. The test then checks MainLoop's return value, the recorded frames and the loaded pictures.
 * SetUp clears seen and KeyHoldFrames before each test, and TearDown puts StartScreen back so
 * later tests get the real first screen.
 */
#include <cstring>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/frame/frame_test_support.h"
#include "tests/test_support.h"

namespace {

// What the screen put in slot 0 by a test saw, one entry per call.
struct Seen {
    // One entry per screen call: the value of KeyHoldFrames[KEY_INPUT_Q] at that call.
    std::vector<int> heldQ;
    ScreenResources resources{};
    int calls = 0;
    // With the default 0 this never equals the call count, which starts at 1, so the screen keeps
    // returning ScreenContinue.
    int quitOnCall = 0;
    int resultOnQuit = ScreenQuit;
};
Seen seen;

// Returns resultOnQuit on the call numbered quitOnCall and ScreenContinue on every other call.
int WatchingScreen(ProgressRecord&, ScreenResources& resources)
{
    ++seen.calls;
    seen.heldQ.push_back(KeyHoldFrames[KEY_INPUT_Q]);
    seen.resources = resources;
    return seen.calls == seen.quitOnCall ? seen.resultOnQuit : ScreenContinue;
}

class MainLoopTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        seen = Seen{};
        std::memset(KeyHoldFrames, 0, sizeof KeyHoldFrames);
    }
    void TearDown() override
    {
        ScreenTable[0] = StartScreen;
        GameTest::TearDown();
    }
};

TEST_F(MainLoopTest, SetsUpTheWindowAndLoadsThePicturesOnceBeforeTheFirstScreen)
{
    ScreenTable[0] = WatchingScreen;
    fake::Reset({fake::Idle(), fake::Idle(), fake::Idle()});
    // Picture 7 fails to load, so its handle must show the failure value -1 below.
    fake::FailGraph("zorvGraph_Box_7.png");

    EXPECT_EQ(MainLoop(), 0);
    EXPECT_EQ(fake::WindowTitle(), "▼ヌピカタ[Quilbery]");
    std::vector<std::string> expected;
    // The expected names run from picture 1 to picture 14 in load order.
    for (int n = 1; n <= 14; ++n)
        expected.push_back("zorvGraph_Box_" + std::to_string(n) + ".png");
    EXPECT_EQ(fake::LoadedGraphs(), expected);
    ASSERT_EQ(seen.calls, 3);
    ASSERT_EQ(LoopFrames().size(), 3u);
    EXPECT_EQ(fake::CountCalls(*LoopFrames()[0], fake::CallKind::LoadGraph), 14);
    EXPECT_TRUE(LoopFrames()[2]->flipped);

    // Each handle in its own slot; a picture that fails keeps the failure value.
    const ScreenResources& r = seen.resources;
    const int handles[] = {r.graphBox1, r.graphBox2,  r.graphBox3,  r.graphBox4,  r.graphBox5,
                           r.graphBox6, r.graphBox7,  r.graphBox8,  r.graphBox9,  r.graphBox10,
                           r.graphBox11, r.graphBox12, r.graphBox13, r.graphBox14};
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(handles[n - 1], n == 7 ? -1 : n) << "picture " << n;
}

TEST_F(MainLoopTest, KeyHeldThreeFramesCountsOneTwoThreeThenZero)
{
    ScreenTable[0] = WatchingScreen;
    fake::Reset({fake::Keys({KEY_INPUT_Q}), fake::Keys({KEY_INPUT_Q}), fake::Keys({KEY_INPUT_Q}),
                 fake::Idle(), fake::Idle()});
    EXPECT_EQ(MainLoop(), 0);
    // A screen sees the read made at the end of the frame before.
    EXPECT_EQ(seen.heldQ, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(MainLoopTest, QuitOrErrorEndsWithoutShowingTheFrameOrReadingTheKeys)
{
    struct Case {
        int result;
        int expected;
    };
    // ScreenQuit ends the loop with 0, and any other result, negative or positive, ends it with
    // -1.
    for (const Case c : {Case{ScreenQuit, 0}, Case{-4, -1}, Case{1, -1}}) {
        SCOPED_TRACE(c.result);
        seen = Seen{};
        // The second call stops the loop, so that frame is never flipped. The Q pressed in it is
        // never read, so KeyHoldFrames stays 0 and Cursor stays at 1.
        seen.quitOnCall = 2;
        seen.resultOnQuit = c.result;
        ScreenTable[0] = WatchingScreen;
        std::memset(KeyHoldFrames, 0, sizeof KeyHoldFrames);
        fake::Reset({fake::Idle(), fake::Keys({KEY_INPUT_Q}), fake::Idle()});

        EXPECT_EQ(MainLoop(), c.expected);
        const auto frames = LoopFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_TRUE(frames[0]->flipped);
        EXPECT_FALSE(frames[1]->flipped);
        EXPECT_EQ(KeyHoldFrames[KEY_INPUT_Q], 0);
        EXPECT_EQ(fake::Cursor(), 1);
    }
}

TEST_F(MainLoopTest, SavedClassOfSevenEndsTheRunInTheFrameOfTheLoad)
{
    // The last field written is 7, and the text is padded with '0' up to SaveFileLength.
    std::string text = std::string(32, '0') + "0120" + "0000" + "0007";
    text.resize(SaveFileLength, '0');
    WriteWholeFile(SaveFileName, text);
    fake::Reset({fake::Idle(), fake::Idle()});
    EXPECT_EQ(MainLoop(), -1);
    EXPECT_EQ(fake::CountAll(fake::CallKind::Flip), 0);
    EXPECT_EQ(LoopFrames().size(), 1u);
}

TEST_F(MainLoopTest, PlatformThatDoesNotStartRunsNoFrame)
{
    // When init fails, no frame is read, so Cursor stays at -1 and no picture is loaded.
    fake::FailInit(true);
    EXPECT_EQ(MainLoop(), -1);
    EXPECT_EQ(fake::Cursor(), -1);
    EXPECT_TRUE(fake::LoadedGraphs().empty());
}

}  // namespace
