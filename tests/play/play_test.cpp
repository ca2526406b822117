// The game played to its end by a player that knows the answers: whole games from the
// first-time guide, and short runs from prepared save files for what a whole game does
// not pass through.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/play/player.h"
#include "tests/test_support.h"
#include "worlds/card_board.h"
#include "worlds/class2/class2_rules.h"
#include "worlds/class2/class2_runner.h"

namespace {

class PlayTest : public GameTest {
protected:
    // Plays the run and reports how it went; the run's own checks fail the test.
    void Play(PlayRun& run)
    {
        const auto began = std::chrono::steady_clock::now();
        const int result = PlayGame(run);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%s; %.1f s\n", run.Summary().c_str(), seconds);
        for (const std::string& event : run.events)
            std::printf("  %s\n", event.c_str());
        RecordProperty("frames", std::to_string(run.frames));
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        EXPECT_EQ(result, 0);
    }
};

// Classes 1 and 2 through the four levels from a new game: four clears in each; the boss
// stage opens with the second class complete, in the practice class (hex) at Lv.1 and
// Lv.3 and in class 2 (the landing) at Lv.2 and Lv.4; after Lv.4 the game starts over.
TEST_F(PlayTest, ClassesOneAndTwoThroughTheFourLevelsFromTheGuide)
{
    PlayRun run;
    const std::vector<ClassGoal> twoThenOne = {{2, 4}, {1, 4}};
    const std::vector<ClassGoal> oneThenTwo = {{1, 4}, {2, 4}};
    run.plan = {twoThenOne, oneThenTwo, twoThenOne, oneThenTwo};
    run.done = UntilLevelChanges(4);
    Play(run);
    const ProgressRecord& last = run.last;
    EXPECT_EQ(run.bossWins[1], 2);
    EXPECT_EQ(run.bossWins[2], 2);
    // Lv.1, Lv.2, Lv.3 and Lv.4 each have their ending.
    EXPECT_EQ(run.endings, (std::set<int>{6, 3, 4, 5}));
    EXPECT_EQ(run.notices[NoticeLevelUp], 3);
    // After Lv.4 the game starts over at Lv.1, in class 2, waiting for its restart.
    EXPECT_EQ(last.level, 0u);
    EXPECT_EQ(last.currentClass, 2);
    EXPECT_EQ(last.challengeMode[1], ModeRestartWait);
    EXPECT_EQ(last.Highest, 0x424);
}

// The whole game from the first-time guide: the four classes at the four levels, the boss
// challenge opened both ways (two clears in all four classes at Lv.1 and Lv.4, four clears
// in two classes at Lv.2 and Lv.3) and every class's boss stage won once, to the ending of
// Lv.4 and the restart at Lv.1.
TEST_F(PlayTest, TheWholeGameFromTheGuideToTheEnding)
{
    PlayRun run;
    run.plan = {std::vector<ClassGoal>{{2, 2}, {3, 2}, {4, 2}, {1, 2}},
                std::vector<ClassGoal>{{2, 2}, {3, 4}, {4, 4}},
                std::vector<ClassGoal>{{2, 4}, {3, 4}},
                std::vector<ClassGoal>{{1, 2}, {3, 2}, {4, 2}, {2, 2}}};
    run.done = UntilLevelChanges(4);
    Play(run);
    EXPECT_EQ(run.bossWins, (std::array<long, 5>{0, 1, 1, 1, 1}));
    EXPECT_EQ(run.endings, (std::set<int>{6, 3, 4, 5}));
    EXPECT_EQ(run.notices[NoticeBossStep], 4);
    EXPECT_EQ(run.last.level, 0u);
    EXPECT_EQ(run.last.challengeMode[1], ModeRestartWait);
}

// A saved game at the boss stage: classes 1 and 2 with four clears each at this level.
ProgressRecord AtTheBoss(int bossClass, std::uint32_t level, std::uint16_t highest, bool everythingCleared)
{
    ProgressRecord r;
    NewProgress(r);
    r.level = level;
    r.Highest = highest;
    for (int i = 0; i < 2; ++i) {
        r.clearMask[i] = 0x0F;
        r.clearCount[i] = 4;
        r.classStep[i] = StepBoss;
        r.challengeMode[i] = ModeLevelBoss;
        r.resultBytes[4 * i + level] = 0x0F;
    }
    r.packedClears = WithPackedField(0, 2, 4);
    if (everythingCleared)
        for (int i = 0; i < 16; ++i)
            r.resultBytes[i] = 0xFF;
    for (std::uint16_t& flag : r.reloadFlag)
        flag = ReloadNewStage;
    r.currentClass = static_cast<std::uint16_t>(bossClass);
    return r;
}

struct EndingCase {
    const char* name;
    int bossClass;
    std::uint32_t level;
    std::uint16_t highest;
    bool everythingCleared;
    int ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class EndingRun : public PlayTest, public ::testing::WithParamInterface<EndingCase> {};

// The record chooses the ending: every stage of every class at every level cleared (E1)
// before the best standing 0448 (E2), before the level (E3 to E5 at Lv.2 to Lv.4, E6 at
// Lv.1). The boss stage is won in the class the challenge opened in, and the level goes up.
TEST_P(EndingRun, TheBossWonShowsTheEndingTheRecordCallsFor)
{
    const EndingCase& c = GetParam();
    ProgressRecord saved = AtTheBoss(c.bossClass, c.level, c.highest, c.everythingCleared);
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.maxFrames = 20000;
    run.done = UntilLevelChanges(1);
    Play(run);
    const ProgressRecord& last = run.last;
    EXPECT_EQ(run.endings, std::set<int>{c.ending});
    EXPECT_EQ(run.bossWins[c.bossClass], 1);
    EXPECT_EQ(last.level, (c.level + 1) % 4);
    EXPECT_EQ(last.currentClass, 2);
    EXPECT_EQ(last.challengeMode[1], c.level == MaxLevel ? ModeRestartWait : ModeLevelBoss);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingRun,
                         ::testing::Values(EndingCase{"E1", 2, 3, 0x448, true, 1},
                                           EndingCase{"E2", 1, 1, 0x448, false, 2},
                                           EndingCase{"E3", 1, 1, 0x224, false, 3},
                                           EndingCase{"E4", 2, 2, 0x324, false, 4},
                                           EndingCase{"E5", 1, 3, 0x424, false, 5},
                                           EndingCase{"E6", 2, 0, 0x124, false, 6}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// Class 2 at step 2 with a board left at [-24,24], within the comet's reach: the comet
// comes on the first frame, and the next exchange decides.
ProgressRecord NearTheComet()
{
    ProgressRecord r;
    NewProgress(r);
    r.currentClass = 2;
    r.classStep[1] = 2;
    r.challengeMode[1] = ModeClassUp;
    r.clearCount[1] = 1;
    r.clearMask[1] = 0x01;
    r.resultBytes[4] = 0x01;
    r.packedClears = WithPackedField(0, 2, 1);
    r.Highest = 0x121;
    std::memcpy(r.boardBytes, CardTemplate, BoardCells);
    // The king of clubs and the ace of spades change places.
    std::swap(r.boardBytes[9 * 5 + 7], r.boardBytes[0]);
    return r;
}

int CometBits(const ProgressRecord& record) { return PackedField(record.packedState, 2); }

TEST_F(PlayTest, TheCometFledAcrossZeroIsSurvivedAndComesNoMoreThisLevel)
{
    ProgressRecord saved = NearTheComet();
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.maxFrames = 5000;
    bool cometSeen = false;
    run.done = [&](const PlayRun&, const ProgressRecord& record) {
        cometSeen = cometSeen || CurrentClass2Runner().cometShown;
        return (CometBits(record) & CometDoneBit) != 0;
    };
    Play(run);
    const ProgressRecord& last = run.last;
    EXPECT_TRUE(cometSeen);
    EXPECT_EQ(CometBits(last) & CometActiveBit, 0);
    EXPECT_EQ(run.notices[NoticeForcedGiveUp], 0);
    EXPECT_EQ(last.currentClass, 2);
}

TEST_F(PlayTest, TheCometFledTheWrongWayForcesAGiveUp)
{
    ProgressRecord saved = NearTheComet();
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.maxFrames = 5000;
    run.options.failComet = true;
    run.done = UntilForcedGiveUpShown();
    Play(run);
    const ProgressRecord& last = run.last;
    // Sent down to the practice class; class 2 lost its clear and keeps its comet.
    EXPECT_EQ(last.currentClass, 1);
    EXPECT_EQ(last.clearMask[1], 0);
    EXPECT_EQ(last.classStep[1], 1);
    EXPECT_EQ(CometBits(last), CometActiveBit);
    EXPECT_EQ(run.notices[NoticeGiveUp], 0);
}

// A saved game at Lv.2 with class 2 complete: four treasures of たいるinたいる (each on a
// board turned its own way from the second on) open the boss stage there, whose boss
// follows the route.
TEST_F(PlayTest, ClassThreeToItsFourthTreasureAndItsBossStage)
{
    ProgressRecord saved;
    NewProgress(saved);
    saved.level = 1;
    saved.Highest = 0x224;
    saved.classStep[1] = StepComplete;
    saved.challengeMode[1] = ModeShortcut;
    saved.clearMask[1] = 0x0F;
    saved.clearCount[1] = 4;
    saved.resultBytes[4 + 1] = 0x0F;
    saved.packedClears = WithPackedField(0, 2, 4);
    saved.currentClass = 3;
    for (std::uint16_t& flag : saved.reloadFlag)
        flag = ReloadNewStage;
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.plan[1] = {{2, 4}, {3, 4}};
    run.maxFrames = 20000;
    run.done = UntilLevelChanges(1);
    Play(run);
    const ProgressRecord& last = run.last;
    EXPECT_EQ(run.bossWins[3], 1);
    EXPECT_EQ(run.clears, 5);
    EXPECT_EQ(run.endings, std::set<int>{3});
    EXPECT_EQ(run.notices[NoticeForcedGiveUp], 0);
    EXPECT_EQ(last.level, 2u);
}

// A saved game with class 2 complete: four checkpoints of しょうめんとっぱぁ, each a program
// typed in and run, open the boss stage there.
class ClassFourRun : public PlayTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ClassFourRun, ToItsFourthCheckpointAndItsBossStage)
{
    const std::uint32_t level = GetParam();
    ProgressRecord saved;
    NewProgress(saved);
    saved.level = level;
    saved.Highest = static_cast<std::uint16_t>(((level + 1) << 8) | 0x24);
    saved.classStep[1] = StepComplete;
    saved.challengeMode[1] = ModeShortcut;
    saved.clearMask[1] = 0x0F;
    saved.clearCount[1] = 4;
    saved.resultBytes[4 + level] = 0x0F;
    saved.packedClears = WithPackedField(0, 2, 4);
    saved.currentClass = 4;
    for (std::uint16_t& flag : saved.reloadFlag)
        flag = ReloadNewStage;
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.plan[level] = {{2, 4}, {4, 4}};
    run.maxFrames = 40000;
    run.done = UntilLevelChanges(1);
    Play(run);
    EXPECT_EQ(run.bossWins[4], 1);
    EXPECT_EQ(run.clears, 5);
    EXPECT_EQ(run.notices[NoticeForcedGiveUp], 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClassFourRun, ::testing::Values(0u, 1u, 2u, 3u));

// Classes 3 and 4 with two failures charged and no clear: failing on purpose (a route
// straight onto the treasure box; a program that stands still and ends) uses the points
// up and forces a give-up, which empties the failure fields and sends play to class 1.
class PointsUsedUp : public PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(PointsUsedUp, FailedUntilThePointsAreGoneTheClassGivesUp)
{
    const int cls = GetParam();
    ProgressRecord saved;
    NewProgress(saved);
    saved.currentClass = static_cast<std::uint16_t>(cls);
    saved.classStep[1] = 3;
    saved.challengeMode[1] = ModeShortcut;
    saved.clearMask[1] = 0x03;
    saved.clearCount[1] = 2;
    saved.resultBytes[4] = 0x03;
    saved.packedClears = WithPackedField(0, 2, 2);
    // The other class's failures are its own; the give-up clears them too.
    saved.packedFails = WithPackedField(WithPackedField(0, 7 - cls, 1), cls, 2);
    saved.Highest = 0x122;
    for (std::uint16_t& flag : saved.reloadFlag)
        flag = ReloadNewStage;
    ASSERT_EQ(SaveProgress(saved), ScreenContinue);
    PlayRun run;
    run.options.failOnPurpose = true;
    run.maxFrames = 3000;
    bool thirdCharged = false;
    const auto givenUp = UntilForcedGiveUpShown();
    run.done = [&](const PlayRun& r, const ProgressRecord& record) {
        thirdCharged = thirdCharged || PackedField(record.packedFails, cls) == 3;
        return givenUp(r, record);
    };
    Play(run);
    EXPECT_TRUE(thirdCharged);
    EXPECT_EQ(run.last.currentClass, 1);
    EXPECT_EQ(run.last.packedFails, 0);
    // Class 2 lost its higher clear.
    EXPECT_EQ(run.last.clearMask[1], 0x01);
}

INSTANTIATE_TEST_SUITE_P(Classes, PointsUsedUp, ::testing::Values(3, 4));

// The player's own watch: a game without a clear for longer than the run allows fails,
// and says where it stood.
TEST_F(PlayTest, AGameWithoutClearsForTooLongFailsWithWhereItStood)
{
    PlayRun run;
    run.plan = {std::vector<ClassGoal>{{1, 4}}, {}, {}, {}};
    run.stallFrames = 50;
    PlayGame(run);
    EXPECT_EQ(run.clears, 0);
    EXPECT_NE(run.failure.find("no clear for 51 frames"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find(", class 1, level 1, step 1"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("practice class: sub-game 1"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("board:"), std::string::npos) << run.failure;
}

}  // namespace
