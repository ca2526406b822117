// Long runs of the whole game on seeded random input: presses, drags and releases on the
// board and off it, F1 to F4, G and other keys, never Q. After every frame the record must
// lie where the game keeps it; after every save the file must load back to the record.
//
// Each run prints its seed. QUILBERY_SOAK_SEED=<seed> replays a run exactly when the test
// runs alone in its process (the fake clock makes the waits and the dates repeat too);
// QUILBERY_SOAK_FRAMES sets the frames of the long run, the shorter runs take a tenth of it.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/long_run.h"
#include "tests/test_support.h"

namespace {

constexpr long DefaultLongRunFrames = 200000;
// Input steps kept ready ahead of the game. Few, so that the player presses on what was
// just drawn; but always enough for a wait for a key, which eats steps until everything is
// up and then until something is pressed.
constexpr long Lookahead = 40;
// Frames between drops of the recorded drawing, which nobody looks at here.
constexpr long ForgetEvery = 500;

// A fixed seed by default, so that every run of the suite plays the same games and a red
// run is never luck (this one spreads the long run over all four classes);
// QUILBERY_SOAK_SEED=random plays new ones.
constexpr std::uint32_t DefaultSeed = 3;

std::uint32_t SoakSeed()
{
    const char* text = std::getenv("QUILBERY_SOAK_SEED");
    if (text == nullptr)
        return DefaultSeed;
    if (std::string(text) == "random")
        return std::random_device{}();
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

long LongRunFrames()
{
    if (const char* text = std::getenv("QUILBERY_SOAK_FRAMES"))
        return std::strtol(text, nullptr, 10);
    return DefaultLongRunFrames;
}

// A record of a game in progress that the game itself could have saved: each class with
// its clears at this level (a mask of that many stage bits) and the step and mode that go
// with them, the boss challenge opened when the clears call for it, every class starting a
// fresh stage. Class 1 gets at least two clears so that every class can be reached. With
// lostClears the clear table also holds stages cleared before give-ups took them off the
// masks; they raise the practice class's start points, so that random answers clear it.
ProgressRecord SavedGame(std::mt19937& rng, int level, int minClears, bool lostClears)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    ProgressRecord r;
    NewProgress(r);
    r.level = static_cast<std::uint32_t>(level);
    r.Highest = 0x120;
    for (int c = 1; c <= 4; ++c) {
        const int i = c - 1;
        const int clears = pick(c == 1 ? std::max(minClears, 2) : minClears, 5);
        unsigned mask = 0;
        while (std::popcount(mask) < clears)
            mask |= 1u << pick(0, 7);
        r.clearMask[i] = static_cast<std::uint16_t>(mask);
        r.clearCount[i] = static_cast<std::uint16_t>(clears);
        r.classStep[i] = static_cast<std::uint16_t>(clears == 0 ? StepNew : clears < 4 ? clears + 1 : StepComplete);
        r.challengeMode[i] = r.classStep[i] <= 2 ? ModeClassUp : ModeShortcut;
        const unsigned result = lostClears ? mask | static_cast<unsigned>(pick(0, 255)) : mask;
        r.resultBytes[4 * i + level] = static_cast<std::uint8_t>(result);
        for (int l = 0; l < level; ++l)
            r.resultBytes[4 * i + l] = static_cast<std::uint8_t>(pick(1, 255));
        if (c >= 2)
            r.packedClears = WithPackedField(r.packedClears, c, clears);
        r.reloadFlag[i] = ReloadNewStage;
        const int standing = ((level + 1) << 8) | (c << 4) | std::popcount(result);
        if (standing > r.Highest)
            r.Highest = static_cast<std::uint16_t>(standing);
    }
    static const int kinds[] = {0, 1, 2, 3, 5};
    r.packedState = WithPackedField(0, 1, kinds[pick(0, 4)]);

    int twoClearClasses = 0;
    int fourClearClasses = 0;
    for (std::uint16_t step : r.classStep) {
        twoClearClasses += step > 2;
        fourClearClasses += step > 4;
    }
    if (twoClearClasses == 4 || fourClearClasses == 2) {
        for (int i = 0; i < 4; ++i) {
            if (r.classStep[i] > 2) {
                r.classStep[i] = StepBoss;
                r.challengeMode[i] = ModeLevelBoss;
            }
        }
    }
    r.currentClass = static_cast<std::uint16_t>(pick(1, 4));
    return r;
}

// The player: gestures of a few frames each, drawn from the seed.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : rng(seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    // The next gesture. While a class that must be visited has not been, the player only
    // walks there with the F-keys, past the notices: play on the board could end in a
    // forced give-up, which shuts the classes above the practice class. G only when the
    // run allows it.
    std::vector<fake::InputStep> Gesture(const std::vector<int>& missing, bool giveUpAllowed,
                                         const std::vector<std::pair<int, int>>& pictures, int cls,
                                         std::uint16_t packedFails)
    {
        std::vector<fake::InputStep> steps;
        // Two failures of a class leave its points for one more; the third may come only
        // where a give-up may.
        const bool failuresAllowed = giveUpAllowed || (cls >= 3 && PackedField(packedFails, cls) < 2);
        if (missing.empty() && ClassGesture(steps, cls, failuresAllowed))
            return steps;
        if (!missing.empty()) {
            // F1 too: a class below its third step may not move up, but the practice class may.
            const int roll = Pick(0, 2);
            const int key = roll == 0   ? KEY_INPUT_F1 + missing[Pick(0, static_cast<int>(missing.size()) - 1)] - 1
                            : roll == 1 ? KEY_INPUT_F1
                                        : OtherKey();
            steps.push_back(fake::Keys({key}));
            steps.push_back(fake::Idle());
            return steps;
        }
        const int roll = Pick(0, 999);
        if (roll < 350) {
            // Half the drags start on a picture the player saw, where a piece may lie.
            Drag(steps, pictures.empty() || Pick(0, 1) == 0 ? OnBoard() : pictures[Pick(0, static_cast<int>(pictures.size()) - 1)]);
        } else if (roll < 600) {
            const auto [x, y] = OnBoard();
            Hold(steps, x, y, MOUSE_INPUT_LEFT, Pick(1, 3));
            Hold(steps, x, y, 0, 1);
        } else if (roll < 750) {
            const auto [x, y] = Anywhere();
            Hold(steps, x, y, 0, Pick(1, 30));
        } else if (roll < 810) {
            const auto [x, y] = Anywhere();
            Hold(steps, x, y, MOUSE_INPUT_LEFT, Pick(1, 4));
            Hold(steps, x, y, 0, 1);
        } else if (roll < 835) {
            const auto [x, y] = Anywhere();
            Hold(steps, x, y, Pick(0, 1) ? MOUSE_INPUT_RIGHT : MOUSE_INPUT_MIDDLE, Pick(1, 3));
            Hold(steps, x, y, 0, 1);
        } else if (roll < 920) {
            Key(steps, OtherKey(), Pick(1, 3));
        } else if (roll < 990) {
            std::vector<int> keys = {KEY_INPUT_F1 + Pick(0, 3)};
            if (Pick(0, 9) == 0)
                keys.push_back(KEY_INPUT_F1 + Pick(0, 3));
            Key(steps, keys, Pick(1, 3));
        } else if (giveUpAllowed) {
            Key(steps, {KEY_INPUT_G}, Pick(1, 2));
        } else {
            Key(steps, OtherKey(), 1);
        }
        return steps;
    }

private:
    // Gestures that mean something in one class only, so that random play there gets as
    // far as failures and programs: a route from the start tile of たいるinたいる over a few
    // tiles around; in しょうめんとっぱぁ a command dragged onto the registration button, the
    // last one taken off again, or おわり to run what is registered, then a wait while it
    // runs. Routes and runs fail, and used-up points force a give-up that shuts the classes
    // above the practice class: they come only while failures are allowed, and routes stay
    // off the windows and the hot spring, whose instant outs use every point up at once.
    bool ClassGesture(std::vector<fake::InputStep>& steps, int cls, bool failuresAllowed)
    {
        static constexpr int items[][2] = {{5, 4}, {2, 1}, {3, 1}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {2, 2}, {2, 3},
                                           {5, 1}, {6, 1}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {7, 1}, {7, 3}, {7, 4},
                                           {7, 5}, {7, 6}};
        if ((cls != 3 && cls != 4) || Pick(0, 2) != 0 || (cls == 3 && !failuresAllowed))
            return false;
        if (cls == 3) {
            int row = 4, col = 4;
            steps.push_back(fake::OnCell(row, col, true));
            for (int moves = Pick(1, 8); moves > 0; --moves) {
                row = std::clamp(row + Pick(-1, 1), 2, 6);
                col = std::clamp(col + Pick(-1, 1), 2, 6);
                steps.push_back(fake::OnCell(row, col, true));
            }
            steps.push_back(fake::OnCell(row, col, false));
            return true;
        }
        const int roll = Pick(0, failuresAllowed ? 9 : 7);
        const int item = Pick(0, static_cast<int>(std::size(items)) - 1);
        const int from[2] = {roll < 6 ? items[item][0] : roll < 8 ? 3 : 4, roll < 6 ? items[item][1] : roll < 8 ? 4 : 1};
        const int to[2] = {3, roll < 6 || roll >= 8 ? 4 : 3};
        steps.push_back(fake::OnCell(from[0], from[1], true));
        steps.push_back(fake::OnCell(to[0], to[1], true));
        steps.push_back(fake::OnCell(to[0], to[1], false));
        if (roll >= 8)
            Hold(steps, 630, 710, 0, Pick(100, 700));
        return true;
    }

    std::pair<int, int> OnBoard()
    {
        // Now and then right on the edge of a cell, where the pointer is over none.
        const int reach = Pick(0, 9) == 0 ? 21 : 19;
        return {41 + 40 * Pick(0, 8) + Pick(-reach, reach), 121 + 40 * Pick(0, 8) + Pick(-reach, reach)};
    }
    std::pair<int, int> Anywhere() { return {Pick(-20, 659), Pick(-20, 739)}; }

    void Hold(std::vector<fake::InputStep>& steps, int x, int y, int buttons, int frames)
    {
        for (int i = 0; i < frames; ++i)
            steps.push_back(fake::InputStep{{}, buttons, x, y});
    }

    // Press at a point, move in a few steps to a cell or anywhere, release there.
    void Drag(std::vector<fake::InputStep>& steps, std::pair<int, int> from)
    {
        const auto [x0, y0] = from;
        const auto [x1, y1] = Pick(0, 4) == 0 ? Anywhere() : OnBoard();
        Hold(steps, x0, y0, MOUSE_INPUT_LEFT, Pick(1, 2));
        const int moves = Pick(1, 6);
        for (int m = 1; m <= moves; ++m)
            Hold(steps, x0 + (x1 - x0) * m / moves, y0 + (y1 - y0) * m / moves, MOUSE_INPUT_LEFT, 1);
        Hold(steps, x1, y1, 0, Pick(1, 2));
    }

    void Key(std::vector<fake::InputStep>& steps, std::vector<int> keys, int frames)
    {
        const auto [x, y] = Anywhere();
        const int buttons = Pick(0, 7) == 0 ? MOUSE_INPUT_LEFT : 0;
        for (int i = 0; i < frames; ++i)
            steps.push_back(fake::InputStep{keys, buttons, x, y});
        Hold(steps, x, y, 0, 1);
    }
    void Key(std::vector<fake::InputStep>& steps, int key, int frames) { Key(steps, std::vector<int>{key}, frames); }

    // Any key of the keyboard but Q, G and the F-keys.
    int OtherKey()
    {
        while (true) {
            const int key = Pick(1, 0xDF);
            if (key != KEY_INPUT_Q && key != KEY_INPUT_G && (key < KEY_INPUT_F1 || key > KEY_INPUT_F4))
                return key;
        }
    }

    std::mt19937 rng;
};

std::string Describe(const fake::InputStep& step)
{
    std::ostringstream out;
    out << "(" << step.x << "," << step.y << ") buttons " << step.buttons;
    for (int key : step.keys)
        out << " key 0x" << std::hex << key << std::dec;
    return out.str();
}

// One run: watches every frame through the screen table and feeds the input as it goes.
struct SoakRun {
    SoakRun(std::uint32_t seed, long frames, std::vector<int> mustVisit, long giveUpFrom = 0)
        : seed(seed), player(seed), target(frames), mustVisit(std::move(mustVisit)), giveUpFrom(giveUpFrom)
    {
    }

    std::uint32_t seed;
    RandomPlayer player;
    long target;
    std::vector<int> mustVisit;
    // A give-up sends play to the practice class, which cannot be left upwards again
    // without clears; G waits until every class was seen and this frame is reached.
    long giveUpFrom;

    long frames = 0;
    std::vector<fake::InputStep> script;  // every step given, in order
    int playedClass = 0;                  // the class of the frame just played
    std::uint16_t playedFails = 0;        // and the failures charged
    std::array<long, 5> framesIn{};       // frames run by each screen
    ProgressRecord loaded{};              // the record as the start screen left it
    bool started = false;
    std::string failure;

    // What happened, for the summary.
    long clears = 0;
    long levelUps = 0;
    std::array<long, 10> notices{};
    int lastNotice = NoticeNone;
    std::uint32_t lastLevel = 0;
    int lastClearBits = 0;
    SaveWatch saveWatch;

    std::vector<int> Missing() const
    {
        std::vector<int> missing;
        for (int c : mustVisit)
            if (framesIn[c] == 0)
                missing.push_back(c);
        return missing;
    }

    void Feed()
    {
        // The pictures of the frame just drawn, by their centres.
        std::vector<std::pair<int, int>> pictures;
        for (const fake::Call& call : fake::CurrentFrame().calls)
            if (call.kind == fake::CallKind::Graph)
                pictures.emplace_back(call.x, call.y);
        while (frames < target && (static_cast<long>(script.size()) - fake::Cursor() < Lookahead || !KeyWaitEnds())) {
            const std::vector<int> missing = Missing();
            const std::vector<fake::InputStep> steps =
                player.Gesture(missing, missing.empty() && frames >= giveUpFrom, pictures, playedClass, playedFails);
            script.insert(script.end(), steps.begin(), steps.end());
            fake::Append(steps);
        }
    }

    // Whether the steps ahead hold a release followed by a press, twice over.
    bool KeyWaitEnds() const
    {
        int ends = 0;
        bool released = false;
        for (std::size_t i = static_cast<std::size_t>(std::max(0, fake::Cursor() + 1)); i < script.size(); ++i) {
            const bool down = !script[i].keys.empty() || script[i].buttons != 0;
            if (!down)
                released = true;
            else if (released) {
                released = false;
                if (++ends == 2)
                    return true;
            }
        }
        return false;
    }

    void Fail(const std::string& what, const ProgressRecord& record)
    {
        std::ostringstream out;
        out << "frame " << frames << " (seed " << seed << "): " << what << "\nrecord:\n" << Dump(record)
            << "last input steps:\n";
        const long cursor = fake::Cursor();
        for (long i = std::max(0L, cursor - 20); i <= cursor && i < static_cast<long>(script.size()); ++i)
            out << "  " << i << ": " << Describe(script[i]) << '\n';
        failure = out.str();
    }

    // Stages cleared at this level, over the four classes.
    int ClearBits(const ProgressRecord& record) const
    {
        int bits = 0;
        for (std::uint16_t mask : record.clearMask)
            bits += std::popcount(static_cast<unsigned>(mask & 0xFF));
        return bits;
    }

    void CheckSave(const ProgressRecord& record)
    {
        const std::string fault = saveWatch.Check(record);
        if (!fault.empty())
            Fail(fault, record);
    }

    void Tally(const ProgressRecord& record)
    {
        const int notice = GetPendingNotice();
        if (notice != lastNotice && notice > 0 && notice < 10)
            ++notices[notice];
        lastNotice = notice;
        if (record.level != lastLevel)
            ++levelUps;
        lastLevel = record.level;
        const int bits = ClearBits(record);
        if (bits > lastClearBits)
            ++clears;
        lastClearBits = bits;
    }

    int AfterScreen(int screen, int result, ProgressRecord& record)
    {
        ++frames;
        ++framesIn[screen];
        playedClass = record.currentClass;
        playedFails = record.packedFails;
        if (!started && record.currentClass != 0) {
            started = true;
            loaded = record;
            lastLevel = record.level;
            lastClearBits = ClearBits(record);
        }
        if (started) {
            const std::string faults = RecordFaults(record, loaded);
            if (!faults.empty())
                Fail("the record left its ranges:" + faults, record);
            else
                CheckSave(record);
            Tally(record);
        }
        if (!failure.empty())
            return ScreenQuit;  // stop here, with the record as it went wrong
        if (frames % ForgetEvery == 0)
            fake::ForgetFrames();
        Feed();
        return result;
    }

    std::string Summary() const
    {
        std::ostringstream out;
        out << "seed " << seed << ": " << frames << " frames (start screen " << framesIn[0];
        for (int c = 1; c <= 4; ++c)
            out << ", class " << c << " " << framesIn[c];
        out << "); " << saveWatch.saves << " saves, " << clears << " new clears, " << levelUps << " level changes;"
            << " notices";
        for (int code = 1; code < 10; ++code)
            if (notices[code] != 0)
                out << " " << code << "x" << notices[code];
        return out.str();
    }
};

class SoakTest : public GameTest {
protected:
    // Runs the main loop until the run has had its frames, then checks how it went. A run
    // whose seed lies replayOffset past QUILBERY_SOAK_SEED says so for its replay.
    void Soak(SoakRun& run, std::uint32_t replayOffset = 0)
    {
        // The game keeps its state in statics, so a replay runs the one test in a process of its own.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("soak seed %u; replay: QUILBERY_SOAK_SEED=%u game_tests --gtest_filter=%s.%s\n", run.seed,
                    run.seed - replayOffset, test->test_suite_name(), test->name());
        RecordProperty("seed", std::to_string(run.seed));
        // The clock starts at a second of the seed's choosing: the question draws seed on it.
        fake::SetStartDate({2026, 12, 14, run.player.Pick(0, 23), run.player.Pick(0, 59), run.player.Pick(0, 59)});
        run.Feed();

        const int result = MainLoopWatched(
            [&run](int screen, int screenResult, ProgressRecord& record) { return run.AfterScreen(screen, screenResult, record); });

        std::printf("%s\n", run.Summary().c_str());
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        EXPECT_EQ(result, 0);
        EXPECT_GE(run.frames, run.target) << "the game ended by itself (seed " << run.seed << ")\n"
                                          << run.Summary();
        for (int c : run.mustVisit)
            EXPECT_GT(run.framesIn[c], 0) << "class " << c << " was never played (seed " << run.seed << ")";
    }
};

// Roams all four classes with the F-keys, and gives up only in its last tenth.
TEST_F(SoakTest, LongRunFromASavedGameStaysInRangeAndSavesWhatItHolds)
{
    const long frames = LongRunFrames();
    SoakRun run(SoakSeed(), frames, {1, 2, 3, 4}, frames - frames / 10);
    std::mt19937 rng(run.seed);
    ProgressRecord saved = SavedGame(rng, std::uniform_int_distribution<int>(0, 3)(rng), 0, true);
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    Soak(run);
}

// More games from other saved records: each starts in all four classes before its first
// give-up sends it down to the practice class.
class SavedGameSoak : public SoakTest, public ::testing::WithParamInterface<int> {};

TEST_P(SavedGameSoak, StaysInRangeAndSavesWhatItHolds)
{
    const auto offset = static_cast<std::uint32_t>(GetParam());
    SoakRun run(SoakSeed() + offset, LongRunFrames() / 10, {1, 2, 3, 4});
    std::mt19937 rng(run.seed);
    ProgressRecord saved = SavedGame(rng, std::uniform_int_distribution<int>(0, 3)(rng), 0, offset % 2 == 0);
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    Soak(run, offset);
}

INSTANTIATE_TEST_SUITE_P(Games, SavedGameSoak, ::testing::Range(1, 5));

TEST_F(SoakTest, NewGameThroughTheGuide)
{
    // Without clears only the practice class lies below class 2; nothing opens the others.
    SoakRun run(SoakSeed(), LongRunFrames() / 10, {1, 2});
    Soak(run);
}

TEST_F(SoakTest, BossChallengeOpenAtTheLastLevel)
{
    SoakRun run(SoakSeed(), LongRunFrames() / 10, {1, 2, 3, 4});
    std::mt19937 rng(run.seed);
    ProgressRecord saved = SavedGame(rng, 3, 2, true);
    ASSERT_EQ(saved.classStep[0], StepBoss);
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    Soak(run);
}

}  // namespace
