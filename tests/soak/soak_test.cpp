// Long runs of the whole game on seeded random input: presses, drags and releases on the
// board and off it, F1 to F4, G and other keys, never Q. After every frame the record must
// lie where the game keeps it; after every save the file must load back to the record.
//
// Each run prints its seed. QUILBERY_SOAK_SEED=<seed> replays a run exactly when the test
// runs alone in its process (the fake clock makes the waits and the dates repeat too);
// QUILBERY_SOAK_FRAMES sets the frames of the long run, the shorter runs take a tenth of it.
#include <sys/stat.h>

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

// The fields of the record, for the messages.
struct FieldSpan {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::size_t width;  // bytes of one value
};

#define FIELD(name, width) {#name, offsetof(ProgressRecord, name), sizeof(ProgressRecord::name), width}
const FieldSpan Fields[] = {
    FIELD(classStep, 2),     FIELD(challengeMode, 2), FIELD(Highest, 2),      FIELD(reservedShort, 2),
    FIELD(currentClass, 2),  FIELD(packedClears, 2),  FIELD(packedFails, 2),  FIELD(packedState, 2),
    FIELD(reservedLongA, 4), FIELD(level, 4),         FIELD(reservedLongB, 4), FIELD(clearMask, 2),
    FIELD(clearCount, 2),    FIELD(reloadFlag, 2),    FIELD(resultBytes, 1),  FIELD(boardBytes, 1),
    FIELD(reservedTail, 1),
};
#undef FIELD

unsigned ValueAt(const ProgressRecord& record, const FieldSpan& field, std::size_t index)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + field.offset + index * field.width;
    if (field.width == 1)
        return bytes[0];
    if (field.width == 2) {
        std::uint16_t v;
        std::memcpy(&v, bytes, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// Every field, in hexadecimal; of the 128-byte arrays only the bytes that are not 0.
std::string Dump(const ProgressRecord& record)
{
    std::ostringstream out;
    out << std::hex;
    for (const FieldSpan& field : Fields) {
        out << "  " << field.name << ":";
        const std::size_t count = field.size / field.width;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned v = ValueAt(record, field, i);
            if (count == 128 && v == 0)
                continue;
            out << ' ';
            if (count == 128)
                out << '[' << std::dec << i << std::hex << "]=";
            out << v;
        }
        out << '\n';
    }
    return out.str();
}

std::string Differences(const ProgressRecord& a, const ProgressRecord& b)
{
    std::ostringstream out;
    out << std::hex;
    for (const FieldSpan& field : Fields) {
        const std::size_t count = field.size / field.width;
        for (std::size_t i = 0; i < count; ++i) {
            if (ValueAt(a, field, i) != ValueAt(b, field, i))
                out << ' ' << field.name << '[' << std::dec << i << std::hex << "] " << ValueAt(a, field, i)
                    << " vs " << ValueAt(b, field, i) << ';';
        }
    }
    return out.str();
}

// What is wrong with the record: a value outside the range the game keeps it in, one that
// would not fit its field of the save file, or a change to a byte that has no meaning and
// must stay as it was loaded. Empty when all is well.
std::string RecordFaults(const ProgressRecord& r, const ProgressRecord& loaded)
{
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        if (r.classStep[i] > StepBossWon)
            out << " classStep[" << i << "]=" << r.classStep[i];
        if (r.challengeMode[i] > ModeFailed)
            out << " challengeMode[" << i << "]=" << r.challengeMode[i];
        if (r.reloadFlag[i] > ReloadNewStage)
            out << " reloadFlag[" << i << "]=" << r.reloadFlag[i];
        if (r.clearMask[i] > 0xFF)
            out << " clearMask[" << i << "]=" << r.clearMask[i];
        if (r.clearCount[i] > 9999)
            out << " clearCount[" << i << "]=" << r.clearCount[i];
    }
    if (r.currentClass > 4)
        out << " currentClass=" << r.currentClass;
    if (r.level > MaxLevel)
        out << " level=" << r.level;
    if (r.Highest > MaxHighest)
        out << " Highest=0x" << std::hex << r.Highest << std::dec;
    if (r.reservedShort != 0)
        out << " reservedShort=" << r.reservedShort;
    for (int i = 0; i < 128; ++i)
        if (r.reservedTail[i] > 99)
            out << " reservedTail[" << i << "]=" << int{r.reservedTail[i]};
    if (r.resultBytes[ResultSpareAIndex] > 9)
        out << " resultSpareA=" << int{r.resultBytes[ResultSpareAIndex]};
    if (r.resultBytes[ResultSpareBIndex] != 1)
        out << " resultSpareB=" << int{r.resultBytes[ResultSpareBIndex]};

    // Bytes without a meaning: everything of resultBytes but the clear table and the spares,
    // boardBytes past the board and the exchange count, the reserved fields.
    for (int i = 16; i < 128; ++i)
        if (i != ResultSpareAIndex && i != ResultSpareBIndex && r.resultBytes[i] != loaded.resultBytes[i])
            out << " resultBytes[" << i << "] changed";
    for (int i = ExchangeMovesIndex + 1; i < 128; ++i)
        if (r.boardBytes[i] != loaded.boardBytes[i])
            out << " boardBytes[" << i << "] changed";
    if (r.reservedLongA != loaded.reservedLongA || r.reservedLongB != loaded.reservedLongB ||
        std::memcmp(r.reservedTail, loaded.reservedTail, sizeof r.reservedTail) != 0)
        out << " a reserved field changed";
    return out.str();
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
                                         const std::vector<std::pair<int, int>>& pictures)
    {
        std::vector<fake::InputStep> steps;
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
    std::array<long, 5> framesIn{};       // frames run by each screen
    ProgressRecord loaded{};              // the record as the start screen left it
    bool started = false;
    std::string failure;

    // What happened, for the summary.
    long saves = 0;
    long clears = 0;
    long levelUps = 0;
    std::array<long, 10> notices{};
    int lastNotice = NoticeNone;
    std::uint32_t lastLevel = 0;
    int lastClearBits = 0;
    struct stat lastFile {};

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
                player.Gesture(missing, missing.empty() && frames >= giveUpFrom, pictures);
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

    // A save happened when the file was replaced: it must be whole and load back to the record.
    void CheckSave(const ProgressRecord& record)
    {
        struct stat now {};
        if (stat(SaveFileName, &now) != 0)
            return;
        if (now.st_ino == lastFile.st_ino && now.st_mtim.tv_sec == lastFile.st_mtim.tv_sec &&
            now.st_mtim.tv_nsec == lastFile.st_mtim.tv_nsec && now.st_size == lastFile.st_size)
            return;
        lastFile = now;
        ++saves;
        const std::string text = ReadWholeFile(SaveFileName);
        if (text.size() != static_cast<std::size_t>(SaveFileLength) ||
            text.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Fail("the save file is not 896 characters of 0-9a-f: " + text, record);
        ProgressRecord back{};
        if (!LoadProgress(back))
            return Fail("the save file does not load", record);
        ProgressRecord expected = record;
        if (expected.Highest < 0x120)
            expected.Highest = 0x120;
        if (std::memcmp(&back, &expected, sizeof back) != 0)
            return Fail("the save file loads to another record:" + Differences(back, expected), record);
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
        out << "); " << saves << " saves, " << clears << " new clears, " << levelUps << " level changes;"
            << " notices";
        for (int code = 1; code < 10; ++code)
            if (notices[code] != 0)
                out << " " << code << "x" << notices[code];
        return out.str();
    }
};

SoakRun* current = nullptr;
ScreenFunction originals[5];

template <int Screen>
int Watched(ProgressRecord& record, ScreenResources& resources)
{
    const int result = originals[Screen](record, resources);
    return current->AfterScreen(Screen, result, record);
}

class SoakTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        std::copy(std::begin(ScreenTable), std::end(ScreenTable), std::begin(originals));
        ScreenTable[0] = Watched<0>;
        ScreenTable[1] = Watched<1>;
        ScreenTable[2] = Watched<2>;
        ScreenTable[3] = Watched<3>;
        ScreenTable[4] = Watched<4>;
    }
    void TearDown() override
    {
        std::copy(std::begin(originals), std::end(originals), std::begin(ScreenTable));
        current = nullptr;
        GameTest::TearDown();
    }

    // Runs the main loop until the run has had its frames, then checks how it went. A run
    // whose seed lies replayOffset past QUILBERY_SOAK_SEED says so for its replay.
    void Soak(SoakRun& run, std::uint32_t replayOffset = 0)
    {
        current = &run;
        // The game keeps its state in statics, so a replay runs the one test in a process of its own.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("soak seed %u; replay: QUILBERY_SOAK_SEED=%u game_tests --gtest_filter=%s.%s\n", run.seed,
                    run.seed - replayOffset, test->test_suite_name(), test->name());
        RecordProperty("seed", std::to_string(run.seed));
        // The clock starts at a second of the seed's choosing: the question draws seed on it.
        fake::SetStartDate({2026, 12, 14, run.player.Pick(0, 23), run.player.Pick(0, 59), run.player.Pick(0, 59)});
        run.Feed();

        const int result = MainLoop();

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
