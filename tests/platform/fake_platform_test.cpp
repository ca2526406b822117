/*
 * Checks the scripted fake platform, where each ProcessMessage plays one step of the script. Key
 * holds and the mouse follow the current step, WaitTimer moves the clock and the date, WaitKey
 * takes steps until a key or button is pressed again, drawing is recorded frame by frame with
 * colour and font size, and seeded random numbers repeat. Once the script is used up,
 * ProcessMessage returns -1 and the window counts as closed.
 */
#include "frame/signals.h"
#include "tests/test_support.h"

namespace {

using FakePlatformTest = GameTest;

TEST_F(FakePlatformTest, ScriptPlaysFrameByFrameAndRunningOutClosesTheWindow)
{
    // There are three steps: Q held, then the left button pressed at (100,200) with Q released,
    // then nothing.
    fake::Reset({fake::Keys({KEY_INPUT_Q}), fake::Mouse(100, 200, MOUSE_INPUT_LEFT), fake::Idle()});
    int x = -1, y = -1;

    ASSERT_EQ(ProcessMessage(), 0);
    RefreshKeyHoldFrames();
    EXPECT_EQ(KeyHoldFrames[KEY_INPUT_Q], 1);
    EXPECT_EQ(GetMouseInput(), 0);

    ASSERT_EQ(ProcessMessage(), 0);
    RefreshKeyHoldFrames();
    EXPECT_EQ(KeyHoldFrames[KEY_INPUT_Q], 0);
    GetMousePoint(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);

    ASSERT_EQ(ProcessMessage(), 0);
    // The third call played the Idle step, so the fourth finds no step left; later calls go on
    // returning -1.
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_TRUE(fake::WindowClosed());
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(FakePlatformTest, ClockMovesWithWaitTimerAndGivesTheDate)
{
    fake::SetStartDate(DATEDATA{2026, 12, 31, 23, 59, 58});
    WaitTimer(80);
    WaitTimer(2000);
    // 80 + 2000 ms is 2080 ms, which carries 23:59:58 on the year's last day over midnight into
    // 00:00:00 of the next year.
    EXPECT_EQ(fake::ClockMs(), 2080);
    DATEDATA now{};
    GetDateTime(&now);
    EXPECT_EQ(now.Year, 2027);
    EXPECT_EQ(now.Mon, 1);
    EXPECT_EQ(now.Day, 1);
    EXPECT_EQ(now.Hour, 0);
    EXPECT_EQ(now.Min, 0);
    EXPECT_EQ(now.Sec, 0);
}

TEST_F(FakePlatformTest, WaitKeyTakesStepsUntilAllUpThenAPress)
{
    fake::Reset({fake::Keys({KEY_INPUT_G}), fake::Keys({KEY_INPUT_G}), fake::Idle(), fake::Idle(),
                 fake::Mouse(5, 5, MOUSE_INPUT_LEFT), fake::Idle()});
    ASSERT_EQ(ProcessMessage(), 0);
    WaitKey();
    // The cursor stands at 4, the index of the mouse step whose press ended the wait; the held G
    // step and the Idle steps before it were passed over.
    EXPECT_EQ(fake::Cursor(), 4);
    EXPECT_EQ(GetMouseInput(), MOUSE_INPUT_LEFT);
    ASSERT_EQ(ProcessMessage(), 0);
    WaitKey();  // nothing is pressed again: the script runs out
    EXPECT_TRUE(fake::WindowClosed());
}

TEST_F(FakePlatformTest, RecordsDrawingPerFrame)
{
    fake::Reset({fake::Idle(), fake::Idle()});
    ProcessMessage();
    // Text drawn before the second ProcessMessage lands in frame 0, with the font size in force at
    // the call (16, then 26); the box drawn after it lands in frame 1.
    DrawFormatString(30, 50, GetColor(255, 0, 0), "%s", "テスト");
    SetFontSize(26);
    DrawFormatString(1, 2, 0, "%d", 7);
    SetFontSize(16);
    ProcessMessage();
    DrawBox(1, 2, 3, 4, 5, TRUE);

    const auto& frames = fake::Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(fake::Texts(frames[0]), (std::vector<std::string>{"テスト", "7"}));
    const fake::Call* red = fake::FindText(frames[0], "テスト");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, GetColor(255, 0, 0));
    EXPECT_EQ(red->size, 16);
    EXPECT_EQ(fake::FindText(frames[0], "7")->size, 26);
    EXPECT_EQ(fake::CountCalls(frames[1], fake::CallKind::Box), 1);
}

TEST(RandomTest, SameSeedSameValuesAndMaximumInclusive)
{
    SRand(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(GetRand(6));
    // Reseeding with 1234 replays the same 50 values, and GetRand(6) covers 0 to 6 including 6.
    SRand(1234);
    bool sawMax = false;
    for (int i = 0; i < 50; ++i) {
        const int v = GetRand(6);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 6);
        sawMax = sawMax || v == 6;
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(GetRand(0), 0);
}

}  // namespace
