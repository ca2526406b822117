/*
 * Runs the stage runner for classes 3 and 4 with a stub class whose callbacks live in the global
 * F. The tests check the points lines under the board, the forced give-up once the failure stock
 * is used up, how FailRecord charges and saves the per-class failure field, the blinking failure
 * display with its exit frame, and the bonus. SetUp resets F and marks the record as played
 * before; Use then installs the stub class and runs its StepNew frame, and Run feeds one queued
 * input per frame into StageRunnerFrame. The last tests check the board symmetry maps and the
 * waits of DrawSymmetryNumber.
 */
#include "worlds/points_failures.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/platform.h"
#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/board_symmetry.h"
#include "worlds/stage_runners.h"

namespace {

// A class 3 or 4 with no rules of its own: its judge records the failure it is told to.
struct FailingClass {
    int failReason = 0;  // the next judge records this failure at (2, 5)
    // Passed as FailRecord's instant-out flag, which sets the class's whole field to 15 instead of
    // adding one.
    bool instantOut = false;
    bool bonus = false;
    std::vector<bool> lineMarks;  // the blink phase of every reason-line call
    // Counts failureOver calls; the display test expects exactly one, on the frame the countdown
    // reaches 0.
    int overCalls = 0;
    int helpCalls = 0;
    // Stays -1 until the judge has called FailRecord, then holds its return value, such as
    // RunnerSaveFailed.
    int failResult = -1;
};
// The callbacks take only the runner's arguments, so their settings and counters live in this one
// global, replaced by SetUp before every test.
FailingClass F;

// Charges one failure at row 2, column 5 only when a reason is set, then clears the reason so
// later frames of the same test do not charge again.
void Judge(RunnerFrame& frame, ProgressRecord& record, ScreenResources&)
{
    if (F.failReason == 0) return;
    F.failResult = FailRecord(frame, record, 2, 5, F.failReason, F.instantOut);
    F.failReason = 0;
}
bool Bonus(RunnerFrame&, ProgressRecord&) { return F.bonus; }
// One entry per call, in call order, so the display test can compare the count with FailFrames and
// read the first phase.
void Lines(RunnerFrame&, ProgressRecord&, ScreenResources&, bool marked) { F.lineMarks.push_back(marked); }
void Over(RunnerFrame&, ProgressRecord&, ScreenResources&) { ++F.overCalls; }
bool Help(RunnerFrame&, ProgressRecord&, ScreenResources&)
{
    ++F.helpCalls;
    return true;
}

// Queued as the press that ends the any-key wait after a forced give-up.
constexpr int AnyKey = 0x39;
// An arbitrary handle stored in graphBox1 so the failure marker's Graph call can be told apart
// from other draws.
constexpr int MarkerHandle = 41;

class PointsFailuresTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // F is global, so the last test's reason, counts and marks must not leak into this one.
        F = FailingClass{};
        resources.graphBox1 = MarkerHandle;
        // Played before: no introduction.
        for (int i = 0; i < 16; i += 4) record.resultBytes[i] = 1;
        record.clearCount[0] = 1;
    }

    // Only k differs between classes; currentClass is set to match it, and a fresh RunnerFrame
    // drops any countdown left from an earlier class in the same test. The StepNew frame with no
    // input must continue before the tests drive step 2.
    void Use(int k)
    {
        cls = RunnerClass{.k = k,
                          .judge = Judge,
                          .rightColumnHelp = Help,
                          .pointsBonus = Bonus,
                          .failureLines = Lines,
                          .failureOver = Over};
        record.currentClass = static_cast<std::uint16_t>(k);
        frame = RunnerFrame{};
        ASSERT_EQ(Run(fake::Idle(), StepNew), RunnerContinue);
    }

    // Queues the input, opens a recorded frame and refreshes KeyHoldFrames from the queue before
    // the runner reads keys; defaults to step 2 with no mode.
    int Run(const fake::InputStep& input, std::uint16_t step = 2, std::uint16_t mode = ModeNone)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return StageRunnerFrame(frame, cls, record, resources, step, mode);
    }

    const fake::Frame& Last() const { return fake::Frames().back(); }
    static bool Has(const fake::Frame& f, const std::string& text) { return fake::FindText(f, text) != nullptr; }
    static int Count(const fake::Frame& f, fake::CallKind kind) { return fake::CountCalls(f, kind); }
    // Counts only timer waits of FrameWaitMs, the per-frame wait, so a frame that returns early
    // counts 0.
    static int Waits(const fake::Frame& f)
    {
        return static_cast<int>(std::count_if(f.calls.begin(), f.calls.end(), [](const fake::Call& c) {
            return c.kind == fake::CallKind::WaitTimer && c.ms == FrameWaitMs;
        }));
    }

    ProgressRecord record{};
    ScreenResources resources{};
    RunnerFrame frame{};
    RunnerClass cls{};
};

TEST_F(PointsFailuresTest, TheStockLinesFollowClearsFailuresAndTheBonus)
{
    struct Case {
        int k, clears, fails, bonus;
        const char *first, *points, *used;
        bool usedUp;
    };
    // Class 3 starts at 12 points, 16 with the bonus, and gains 4 per clear (2 clears give 20, 8
    // give 44); each failure uses 4, so 3 failures use 12 of 12 and stop. Class 4 starts at 24,
    // shows 32 at one clear, and uses 8 per failure. A full field of 15 shows a word instead of a
    // number and is always used up.
    const Case cases[] = {
        {3, 0, 0, 0, "おたからゲット    :0", "ポイント(おまけ12):12", "しようポイント    :0", false},
        {3, 0, 2, 0, "おたからゲット    :0", "ポイント(おまけ12):12", "しようポイント    :8", false},
        {3, 0, 3, 0, "おたからゲット    :0", "ポイント(おまけ12):12", "しようポイント    :12", true},
        {3, 2, 4, 0, "おたからゲット    :2", "ポイント(おまけ12):20", "しようポイント    :16", false},
        {3, 2, 5, 0, "おたからゲット    :2", "ポイント(おまけ12):20", "しようポイント    :20", true},
        {3, 0, 3, 1, "おたからゲット    :0", "ポイント(おまけ16):16", "しようポイント    :12", false},
        {3, 8, 15, 0, "おたからゲット    :8", "ポイント(おまけ12):44", "しようポイント    :ぜんぶ", true},
        {4, 0, 2, 0, "かんもんつうか    :0", "ポイント(おまけ24):24", "しようポイント    :16", false},
        {4, 0, 3, 0, "かんもんつうか    :0", "ポイント(おまけ24):24", "しようポイント    :24", true},
        {4, 1, 3, 0, "かんもんつうか    :1", "ポイント(おまけ24):32", "しようポイント    :24", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.used);
        RunnerFrame f{};
        f.k = c.k;
        f.ClearsAtLevel = static_cast<std::uint16_t>(c.clears);
        // The other class's field is full: it must not count.
        ProgressRecord r{};
        // 7 - k is the other of classes 3 and 4, filled with 15 so a read of the wrong field would
        // show.
        r.packedFails = WithPackedField(WithPackedField(0, c.k, c.fails), 7 - c.k, 15);
        fake::BeginFrame();
        // The same call draws the three lines into the frame just begun and sets forcedGiveUp when
        // the stock is used up.
        EXPECT_EQ(PointsBudget(f, r, c.bonus), c.usedUp);
        EXPECT_EQ(f.forcedGiveUp, c.usedUp ? 1 : 0);
        const std::vector<std::string> texts = fake::Texts(Last());
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], c.first);
        EXPECT_EQ(texts[1], c.points);
        EXPECT_EQ(texts[2], c.used);
        EXPECT_EQ(Has(Last(), "ポイントつかいきり!!"), c.usedUp);
        // Slot k - 1 holds 1 only after a used-up stock; clearing it lets the next case start from
        // 0.
        EXPECT_EQ(GetResultWait(c.k - 1), c.usedUp ? 1 : 0);
        SetResultWait(c.k - 1, 0);
    }
}

TEST_F(PointsFailuresTest, AUsedUpStockForcesAGiveUpThatOnlyClearsItsOwnField)
{
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        // Three failures with no clears use the whole stock in both classes: 12 of 12 for class 3,
        // 24 of 24 for class 4; the other field holds 2.
        record.packedFails = WithPackedField(WithPackedField(0, k, 3), 7 - k, 2);
        Use(k);
        // Use's StepNew frame may already have called the help; only the give-up frame's calls
        // count.
        F.helpCalls = 0;
        EXPECT_EQ(Run(fake::Idle()), RunnerForcedGiveUp);
        const fake::Frame& used = Last();
        EXPECT_TRUE(Has(used, "ポイントつかいきり!!"));
        EXPECT_TRUE(Has(used, "[どこかをおす]:つぎへ"));
        EXPECT_TRUE(Has(used, "## Pゲーム(クラス:"));  // the header still comes
        EXPECT_FALSE(Has(used, "ゲームをぬける"));      // no key list
        EXPECT_EQ(F.helpCalls, 0);
        EXPECT_EQ(Waits(used), 0);
        EXPECT_EQ(PackedField(record.packedFails, k), 0);
        EXPECT_EQ(PackedField(record.packedFails, 7 - k), 2);

        // The class screen answers with ModeFailed: the key, then the give-up.
        fake::Append(fake::Idle());
        // The queue now holds an idle step then the key, and Run adds one more idle step; one key
        // wait takes the press, returns the give-up and clears the result wait.
        fake::Append(fake::Keys({AnyKey}));
        EXPECT_EQ(Run(fake::Idle(), 2, ModeFailed), RunnerGiveUp);
        EXPECT_EQ(fake::CountCalls(Last(), fake::CallKind::WaitKey), 1);
        EXPECT_EQ(GetResultWait(k - 1), 0);
    }
}

TEST_F(PointsFailuresTest, FailRecordArmsOnlyWhenIdleButAlwaysChargesAndSaves)
{
    Use(3);
    // Class 4's field holds 6 first, to show that a class 3 charge touches only field 3.
    record.packedFails = WithPackedField(0, 4, 6);
    // With no countdown running the call arms a FailFrames message at (3, 7) with reason 2, sets
    // FailurePending, adds one to field 3 and saves the record, which LoadProgress reads back
    // unchanged.
    EXPECT_EQ(FailRecord(frame, record, 3, 7, 2, false), 0);
    EXPECT_EQ(frame.TimedMessage.frames, FailFrames);
    EXPECT_EQ(frame.TimedMessage.row, 3);
    EXPECT_EQ(frame.TimedMessage.col, 7);
    EXPECT_EQ(frame.TimedMessage.reason, 2);
    EXPECT_EQ(frame.FailurePending, 1);
    EXPECT_EQ(PackedField(record.packedFails, 3), 1);
    ProgressRecord saved{};
    ASSERT_TRUE(LoadProgress(saved));
    EXPECT_EQ(saved.packedFails, record.packedFails);

    // During a countdown: charged and saved, the message and the flag left alone.
    frame.FailurePending = 0;
    // 40 frames still left: a second failure must not restart or replace the running message.
    frame.TimedMessage.frames = 40;
    EXPECT_EQ(FailRecord(frame, record, 8, 8, 7, false), 0);
    EXPECT_EQ(frame.TimedMessage.frames, 40);
    EXPECT_EQ(frame.TimedMessage.reason, 2);
    EXPECT_EQ(frame.FailurePending, 0);
    EXPECT_EQ(PackedField(record.packedFails, 3), 2);
    ASSERT_TRUE(LoadProgress(saved));
    EXPECT_EQ(PackedField(saved.packedFails, 3), 2);

    // The hot spring shows longer; an instant out takes the whole field.
    frame.TimedMessage.frames = 0;
    // Class3LongFailReason arms LongFailFrames instead of FailFrames, and the instant-out flag
    // takes field 3 from 2 straight to 15.
    EXPECT_EQ(FailRecord(frame, record, 1, 1, Class3LongFailReason, true), 0);
    EXPECT_EQ(frame.TimedMessage.frames, LongFailFrames);
    EXPECT_EQ(PackedField(record.packedFails, 3), 15);
    EXPECT_EQ(PackedField(record.packedFails, 4), 6);
}

TEST_F(PointsFailuresTest, AChargeNeverCarriesIntoTheNextClassField)
{
    // A saved file may hold 15 already.
    for (int k : {3, 4}) {
        // A countdown of 10 keeps the message out of the way so only the charge is tested.
        record.packedFails = 0xFFFF;
        frame.k = k;
        frame.TimedMessage.frames = 10;
        // Field k is already full, so the packed value stays exactly 0xFFFF.
        EXPECT_EQ(FailRecord(frame, record, 0, 0, 1, false), 0);
        EXPECT_EQ(record.packedFails, 0xFFFF);
        // With every other field at 0, a carry out of field k would set a bit of its neighbour.
        record.packedFails = WithPackedField(0, k, 15);
        EXPECT_EQ(FailRecord(frame, record, 0, 0, 1, false), 0);
        EXPECT_EQ(record.packedFails, WithPackedField(0, k, 15));
    }
}

TEST_F(PointsFailuresTest, AFailedSaveEndsTheFrameAtOnceWithoutAWait)
{
    Use(4);
    // A directory at the save file's path makes the save inside FailRecord fail.
    ASSERT_EQ(mkdir(SaveFileName, 0755), 0);  // a folder in the save file's place
    F.failReason = 3;
    // The frame returns the judge's save error at once, skipping the per-frame wait, while the
    // record in memory still holds the charge.
    EXPECT_EQ(Run(fake::Idle()), RunnerSaveFailed);
    EXPECT_EQ(F.failResult, RunnerSaveFailed);
    EXPECT_EQ(Waits(Last()), 0);
    EXPECT_EQ(PackedField(record.packedFails, 4), 1);  // charged in memory
}

TEST_F(PointsFailuresTest, TheDisplayBlinksForItsFramesThenTheFailureExitComes)
{
    Use(3);
    F.failReason = 1;
    // An exit key held all through the display is not taken.
    const fake::InputStep held = fake::Keys({KEY_INPUT_Q});
    std::vector<int> frames;
    // The countdown is read after each frame: 99 after the first and 0 after the last, so
    // FailFrames frames cover 99 down to 0.
    for (int i = 0; i < FailFrames; ++i) {
        ASSERT_EQ(Run(i == 0 ? fake::Idle() : held), RunnerContinue) << i;
        const fake::Frame& f = Last();
        const int v = frame.TimedMessage.frames;
        frames.push_back(v);
        // Counts ending in 5 to 9 are the marked phase, so 99 is marked and 94 is not; marked
        // frames add the marker Graph and its two Line calls.
        const bool marked = v % 10 >= 5;
        EXPECT_EQ(Has(f, "☆バッドジョブ!!"), marked) << v;
        EXPECT_EQ(Has(f, "★バッドジョブ!!"), !marked) << v;
        EXPECT_EQ(Count(f, fake::CallKind::Graph), marked ? 1 : 0) << v;
        EXPECT_EQ(Count(f, fake::CallKind::Line), marked ? 2 : 0) << v;
        EXPECT_EQ(Waits(f), 1) << v;
        // failureOver runs once, on the frame that brings the count to 0.
        EXPECT_EQ(F.overCalls, v == 0 ? 1 : 0) << v;
    }
    EXPECT_EQ(frames.front(), 99);
    EXPECT_EQ(frames.back(), 0);
    EXPECT_EQ(F.lineMarks.size(), static_cast<size_t>(FailFrames));
    EXPECT_TRUE(F.lineMarks.front());
    // The marker sits on the failing cell, its lines run from the heading to its corners.
    fake::Reset();
    // Countdown 96 at row 2, column 5, reason 1: the frame counts it down to 95, which ends in 5,
    // so the marker and its lines are drawn.
    frame.TimedMessage = {96, 2, 5, 1};
    Run(fake::Idle());
    const fake::Frame& f = Last();
    const auto graph = std::find_if(f.calls.begin(), f.calls.end(),
                                    [](const fake::Call& c) { return c.kind == fake::CallKind::Graph; });
    ASSERT_NE(graph, f.calls.end());
    EXPECT_EQ(graph->handle, MarkerHandle);
    EXPECT_EQ(graph->x, CellCentreX(5));
    EXPECT_EQ(graph->y, CellCentreY(2));
    std::vector<std::vector<int>> lines;
    for (const fake::Call& c : f.calls)
        if (c.kind == fake::CallKind::Line) lines.push_back({c.x, c.y, c.x2, c.y2});
    // Both lines start at (65, 470) and end at two corners of the failing cell.
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{65, 470, 220, 180}, {65, 470, 259, 219}}));
    frame.TimedMessage.frames = 0;

    // The failure exit: the next frame, after its wait, before the held key.
    EXPECT_EQ(Run(held), RunnerFailed);
    EXPECT_EQ(Waits(Last()), 1);
    EXPECT_EQ(frame.FailurePending, 0);
    // Only after the failure has been reported does the held Q take effect.
    EXPECT_EQ(Run(held), RunnerQuit);
}

TEST_F(PointsFailuresTest, AnInstantOutShowsEverythingUsedThenFailsThenForcesTheGiveUp)
{
    Use(3);
    // An instant out fills field 3, so the used line at once reads as everything used.
    F.failReason = 6;
    F.instantOut = true;
    Run(fake::Idle());
    EXPECT_TRUE(Has(Last(), "しようポイント    :ぜんぶ"));
    EXPECT_FALSE(Has(Last(), "ポイントつかいきり!!"));  // not while the display runs
    while (frame.TimedMessage.frames > 0) ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
    EXPECT_EQ(Run(fake::Idle()), RunnerFailed);
    // The frame after the failure exit finds the stock used up, forces the give-up and clears
    // field 3 to 0.
    EXPECT_EQ(Run(fake::Idle()), RunnerForcedGiveUp);
    EXPECT_TRUE(Has(Last(), "ポイントつかいきり!!"));
    EXPECT_EQ(PackedField(record.packedFails, 3), 0);
}

TEST_F(PointsFailuresTest, TheBonusHoldsOffTheUsedUpStockUntilItIsGone)
{
    // Three class 3 failures use 12 points against a stock of 12, or 16 with the bonus.
    record.packedFails = WithPackedField(0, 3, 3);
    F.bonus = true;
    Use(3);
    EXPECT_EQ(Run(fake::Idle()), RunnerContinue);
    EXPECT_TRUE(Has(Last(), "ポイント(おまけ16):16"));
    F.bonus = false;
    EXPECT_EQ(Run(fake::Idle()), RunnerForcedGiveUp);
    EXPECT_TRUE(Has(Last(), "ポイント(おまけ12):12"));
}

TEST(BoardSymmetryTest, TheSevenMapsMoveACellAndKeepTheCentre)
{
    // Indexed by map number n; the loop reads slots 1 to SymmetryCount, each the expected image of
    // cell (0, 1).
    const BoardCell expected[8] = {{0, 1}, {0, 7}, {8, 1}, {8, 7}, {1, 0}, {1, 8}, {7, 0}, {7, 8}};
    for (int n = 1; n <= SymmetryCount; ++n) {
        const BoardCell c = SymmetryMap(n, 0, 1);
        EXPECT_EQ(c.row, expected[n].row) << n;
        EXPECT_EQ(c.col, expected[n].col) << n;
        const BoardCell centre = SymmetryMap(n, 4, 4);
        EXPECT_EQ(centre.row, 4);
        EXPECT_EQ(centre.col, 4);
    }
    // Every map is a permutation of the 81 cells.
    for (int n = 1; n <= SymmetryCount; ++n) {
        bool seen[81] = {};
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const BoardCell to = SymmetryMap(n, r, c);
                ASSERT_TRUE(to.row >= 0 && to.row < 9 && to.col >= 0 && to.col < 9);
                EXPECT_FALSE(seen[9 * to.row + to.col]);
                seen[9 * to.row + to.col] = true;
            }
    }
}

class SymmetryDrawTest : public GameTest {};

TEST_F(SymmetryDrawTest, AZeroDrawWaitsForTheNextSecondAndNeverComesBack)
{
    // Reseeds with the given value and makes one draw, the way DrawSymmetryNumber is expected to
    // draw from the clock's second.
    auto drawAt = [](int seed) {
        SRand(seed);
        return GetRand(SymmetryCount);
    };
    // The first second of the hour whose seed draws 0.
    int sec = 0;
    while (sec < 60 && drawAt(sec) != 0) ++sec;
    ASSERT_LT(sec, 59) << "no zero seed in the first minute";
    int zeros = 0;
    while (drawAt(sec + zeros) == 0) ++zeros;

    fake::Reset({});
    fake::SetStartDate({2026, 12, 14, 10, 0, sec});
    const int number = DrawSymmetryNumber();
    // Taken from second sec + zeros, the first that draws nonzero, and within 1 to 7.
    EXPECT_EQ(number, drawAt(sec + zeros));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 7);
    // 80 ms a wait: 13 of them to leave each second that drew 0.
    EXPECT_EQ(fake::CountAll(fake::CallKind::WaitTimer), 13 * zeros);
}

}  // namespace
