/*
 * Tests the class screens' progress rules. They cover how a new clear mask moves a class up its
 * steps, raises Highest and saves, and when a fourth clear moves play to another class or opens
 * the boss challenge. They also cover how a won boss stage raises the level and resets the record,
 * and how notices are drawn and then awaited. A fourth clear and a won boss stage need the runner
 * to hand up the same mask on two frames: the first only advances the working step, and the second
 * saves and acts. BestClass and BossChallengeOpens are also checked directly on bare records.
 */
#include <cstring>
#include <ostream>
#include <filesystem>

#include "tests/worlds/class_screen_fixture.h"

using namespace class_screen_test;

namespace {

const int Red = fake::ColorOf(255, 0, 0);
const int Green = fake::ColorOf(0, 255, 0);

struct LadderCase {
    const char* name;
    int cls;
    std::uint32_t level;
    int step;
    int mask;  // cleared before the frame
    std::uint16_t highestBefore;
    int result;
    int newStep;
    int newMode;
    std::uint16_t highest;
};

void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class StepLadderTest : public ClassScreenTest, public ::testing::WithParamInterface<LadderCase> {};

struct NoticeCase {
    const char* name;
    int code;
    const char* line1;
    const char* line2;
    const char* prompt;
    bool red;
    bool setsTitle;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class NoticeTest : public ClassScreenTest, public ::testing::WithParamInterface<NoticeCase> {};

struct LevelUpCase {
    const char* name;
    int cls;
    std::uint32_t level;
    int mask;  // the boss stage won: one bit more than the six cleared, or BossWonBit in class 2
    std::uint32_t newLevel;
    int classTwoMode;
    int notice;
    std::uint16_t packedState;
};

void PrintTo(const LevelUpCase& c, std::ostream* os) { *os << c.name; }

class LevelUpTest : public ClassScreenTest, public ::testing::WithParamInterface<LevelUpCase> {};

// The parameter is the current class.
class SaveFailedResultTest : public ClassScreenTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(ClassScreenTest, NewRecordStartsClassTwoAtStepOneWithoutSaving)
{
    // A new record starts in class 2; its first frame sets the title and neither saves nor waits.
    EXPECT_EQ(Frame(RunnerContinue), ScreenContinue);
    EXPECT_EQ(fake::WindowTitle(), "▼▼そらてんびん");
    EXPECT_FALSE(saved);
    EXPECT_EQ(Waits(), 0);

    EXPECT_EQ(Frame(RunnerContinue), ScreenContinue);
    // The runner first sees the slot values, StepNew with ModeNone, and on the next frame step 1
    // in ModeClassUp.
    ASSERT_EQ(RunnerCalls.size(), 2u);
    EXPECT_EQ(RunnerCalls[0].cls, 2);
    EXPECT_EQ(RunnerCalls[0].step, StepNew);
    EXPECT_EQ(RunnerCalls[0].mode, ModeNone);
    EXPECT_EQ(RunnerCalls[1].step, 1);
    EXPECT_EQ(RunnerCalls[1].mode, ModeClassUp);
    EXPECT_EQ(record.classStep[1], StepNew) << "the slots wait for the next save";
    EXPECT_FALSE(saved);
    EXPECT_EQ(fake::CountAll(fake::CallKind::Title), 1);
}

TEST_P(StepLadderTest, NewClearClimbsOneStepAndSaves)
{
    const LadderCase& c = GetParam();
    record.currentClass = static_cast<std::uint16_t>(c.cls);
    record.level = c.level;
    record.Highest = c.highestBefore;
    // The class starts at its step with mask cleared, and the runner result is the mask after this
    // frame's clear.
    Place(c.cls, c.step, c.mask);

    EXPECT_EQ(Frame(c.result), ScreenContinue);

    const int i = c.cls - 1;
    EXPECT_EQ(record.classStep[i], c.newStep);
    EXPECT_EQ(record.challengeMode[i], c.newMode);
    // Only the low byte counts, so 0x0301 gives a count of 1 and 99 gives 4.
    EXPECT_EQ(record.clearCount[i], std::popcount(static_cast<unsigned>(c.result & 0xFF)));
    // In every case Highest becomes the larger of its old value and the hex digits level + 1,
    // class and new count. For example, level 2, class 3 and count 3 give 0x333, while 0x448 stays
    // above 0x111.
    EXPECT_EQ(record.Highest, c.highest);
    EXPECT_EQ(record.currentClass, c.cls);
    EXPECT_EQ(GetPendingNotice(), NoticeNone);
    EXPECT_TRUE(saved);
    EXPECT_EQ(SavedDecimal(StepField(c.cls)), c.newStep);
    ASSERT_EQ(Waits(), 1);

    // The runner hands the same mask up again after the player's key: nothing more.
    EXPECT_EQ(Frame(c.result), ScreenContinue);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Waits(), 0);
    EXPECT_EQ(RunnerCalls.back().step, c.newStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepLadderTest,
    ::testing::Values(
        LadderCase{"FirstClearOfClassOne", 1, 0, 1, 0x00, 0x000, 0x01, 2, ModeClassUp, 0x111},
        LadderCase{"SecondClearOpensTheShortcut", 2, 0, 2, 0x01, 0x120, 0x03, 3, ModeShortcut, 0x122},
        LadderCase{"ThirdClearAtLvThree", 3, 2, 3, 0x03, 0x122, 0x0B, 4, ModeShortcut, 0x333},
        LadderCase{"HighestNeverFalls", 1, 0, 1, 0x00, 0x448, 0x04, 2, ModeClassUp, 0x448},
        // Class 2 never saves in its runner, so 99 is a mask there: bits 0, 1, 5 and 6.
        LadderCase{"NinetyNineIsAClearInClassTwo", 2, 0, 2, 0x01, 0x120, 99, 3, ModeShortcut, 0x124},
        // Only bits 0 to 7 count as clears.
        LadderCase{"HighBitsAreNoClears", 4, 1, 1, 0x00, 0x120, 0x0301, 2, ModeClassUp, 0x241}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassScreenTest, SameMaskAgainChangesNothingAndQEndsWithoutSaving)
{
    // A new record's current class is 2, so these frames run in class 2 at step 3 with two clears.
    Place(2, 3, 0x03);
    Frame(RunnerContinue);
    // The copy is taken after one frame, so the runner's first visit is already part of it.
    const ProgressRecord before = record;

    // The count stays at 2 for both 0x03 and 0x0C, so neither is a new clear.
    EXPECT_EQ(Frame(0x03), ScreenContinue);
    EXPECT_EQ(Frame(0x0C), ScreenContinue) << "other bits, the same count";
    // A key held through a celebration comes with the mask again: only Q acts on it.
    EXPECT_EQ(Frame(0x03, {KEY_INPUT_G}), ScreenContinue);
    EXPECT_EQ(Frame(0x03, {KEY_INPUT_F1}), ScreenContinue);
    EXPECT_EQ(GetPendingNotice(), NoticeNone);
    EXPECT_EQ(Frame(0x03, {KEY_INPUT_Q}), ScreenQuit);
    EXPECT_FALSE(saved);
    // A byte comparison shows that no field moved.
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    EXPECT_EQ(RunnerCalls.back().step, 3);
}

TEST_F(ClassScreenTest, QuitWithNothingClearedEndsWithoutSaving)
{
    Frame(RunnerContinue);
    EXPECT_EQ(Frame(RunnerQuit, {KEY_INPUT_Q}), ScreenQuit);
    EXPECT_FALSE(saved);
}

TEST_F(ClassScreenTest, FourthClearMovesOnAfterTheSecondPassAndSavesTwice)
{
    // Classes 1 to 3 sit at step 4 with three clears and class 4 at step 2. Class 4's ReloadSlots
    // and class 3's result wait let the move be traced.
    Place(1, 4, 0x07);
    Place(2, 4, 0x07);
    Place(3, 4, 0x07);
    Place(4, 2, 0x01);
    SetResultWait(2, 1);
    record.reloadFlag[3] = ReloadSlots;

    // First pass: the step goes to 5, nothing is saved and nothing waits.
    EXPECT_EQ(Frame(0x0F), ScreenContinue);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Waits(), 0);
    EXPECT_EQ(record.classStep[1], 4);
    EXPECT_EQ(record.currentClass, 2);

    // Second pass after the player's key: saved, then moved to class 3 (tie with class 1).
    EXPECT_EQ(Frame(0x0F), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Waits(), 1) << "the first of the two saves goes on without a wait";
    EXPECT_EQ(record.currentClass, 3);
    EXPECT_EQ(record.classStep[1], StepComplete);
    EXPECT_EQ(record.challengeMode[1], ModeShortcut);
    EXPECT_EQ(record.clearCount[1], 4);
    EXPECT_EQ(GetResultWait(2), 0);
    EXPECT_EQ(GetPendingNotice(), NoticeClassMove);
    // The move sets ReloadNewStage on each class that was not already ReloadSlots.
    const std::uint16_t flags[4] = {ReloadNewStage, ReloadNewStage, ReloadNewStage, ReloadSlots};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record.reloadFlag[i], flags[i]) << "class " << i + 1;
    EXPECT_EQ(SavedDecimal(CurrentClassField), 3);
    EXPECT_EQ(SavedDecimal(StepField(2)), StepComplete);
    EXPECT_EQ(SavedDecimal(CountField(2)), 4);

    // Class 3 shows the notice with its title, then waits for a key, then plays.
    EXPECT_EQ(Frame(RunnerContinue), ScreenContinue);
    EXPECT_FALSE(runnerRan);
    EXPECT_EQ(fake::WindowTitle(), "▼▼たいるinたいる");
    // The move notice is green, unlike the red give-up and refusal notices.
    const fake::Call* line = fake::FindText(LastFrame(), "4回目をクリアしましたので,");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, Green);
    EXPECT_EQ(Frame(RunnerContinue), ScreenContinue);
    EXPECT_FALSE(runnerRan);
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::WaitKey), 1);
    EXPECT_EQ(Frame(RunnerContinue), ScreenContinue);
    ASSERT_TRUE(runnerRan);
    EXPECT_EQ(RunnerCalls.back().cls, 3);
    EXPECT_EQ(RunnerCalls.back().step, 4);
}

TEST_F(ClassScreenTest, FailedSaveOfTheFourthClearEndsBeforeTheMove)
{
    Place(2, 4, 0x07);
    Frame(0x0F);
    // A directory at the save path makes the write fail on the second pass.
    std::filesystem::create_directory(SaveFileName);

    // The failed save ends the screen with the step already at StepComplete, but with no move or
    // notice.
    EXPECT_EQ(Frame(0x0F), ScreenQuit);
    EXPECT_EQ(record.currentClass, 2);
    EXPECT_EQ(record.classStep[1], StepComplete);
    EXPECT_EQ(record.clearCount[1], 3) << "the first save holds the old count";
    EXPECT_EQ(GetPendingNotice(), NoticeNone);
    EXPECT_EQ(Waits(), 0);
}

TEST_F(ClassScreenTest, AllEightBitsCountAsNewEvenAtEightClears)
{
    Place(2, StepComplete, 0xFF);
    // With eight clears, the slot mask 0xFF handed up again still counts as new, and this single
    // frame saves and moves.
    EXPECT_EQ(Frame(0xFF), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(record.currentClass, 4) << "every other class at StepNew";
}

TEST(ClassScreenRules, BestClassIsTheOtherClassWithTheHighestStepTiesToTheHigher)
{
    // Own class is excluded, the highest step wins, and ties go to the higher class; all zero
    // gives 4 from class 2 and 3 from class 4.
    struct Case {
        int own;
        std::uint16_t steps[4];
        int best;
    } cases[] = {
        {2, {4, 0, 4, 2}, 3},
        {2, {0, 0, 0, 0}, 4},
        {4, {0, 0, 0, 0}, 3},
        {1, {0, 2, 5, 5}, 4},
        {3, {6, 4, 0, 5}, 1},
        {4, {3, 7, 7, 0}, 3},
        {1, {0, 9, 2, 2}, 2},  // a damaged step is only a large number
    };
    for (const Case& c : cases) {
        ProgressRecord record{};
        std::memcpy(record.classStep, c.steps, sizeof c.steps);
        EXPECT_EQ(BestClass(record, c.own), c.best) << "own class " << c.own;
    }
}

TEST(ClassScreenRules, BossChallengeOpensOnFourClassesAtThreeOrExactlyTwoAtFive)
{
    // ownStep stands in for the own entry, so the first case is read as all four classes at step
    // 3.
    struct Case {
        int own;
        std::uint16_t ownStep;
        std::uint16_t steps[4];  // the own entry is ignored
        bool opens;
    } cases[] = {
        {4, 3, {3, 3, 3, 2}, true},
        {4, 2, {3, 3, 3, 1}, false},
        {2, 5, {5, 4, 1, 1}, true},
        {2, 5, {5, 4, 5, 1}, false},  // three classes at StepComplete
        {1, 2, {1, 6, 6, 6}, false},
        {1, 3, {2, 6, 6, 6}, true},
        {3, 2, {6, 6, 1, 0}, true},  // moved down below two classes at the boss
        {3, 1, {6, 6, 0, 6}, false},
    };
    for (const Case& c : cases) {
        ProgressRecord record{};
        std::memcpy(record.classStep, c.steps, sizeof c.steps);
        EXPECT_EQ(BossChallengeOpens(record, c.own, c.ownStep), c.opens)
            << "class " << c.own << " at " << c.ownStep;
    }
}

TEST_F(ClassScreenTest, FourthClassReachingStepThreeOpensTheBossChallengeForAll)
{
    record.currentClass = 4;
    Place(1, 3, 0x03);
    Place(2, 3, 0x03);
    Place(3, 3, 0x03);
    Place(4, 2, 0x01);
    SetResultWait(3, 1);

    // Class 4's clear lifts it from 2 to 3 beside three classes at 3, which opens the boss for all
    // four in one frame without a second pass.
    EXPECT_EQ(Frame(0x03), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Waits(), 1);
    EXPECT_EQ(record.currentClass, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(record.classStep[i], StepBoss) << "class " << i + 1;
        EXPECT_EQ(record.challengeMode[i], ModeLevelBoss) << "class " << i + 1;
        EXPECT_EQ(record.reloadFlag[i], ReloadSlots) << "class " << i + 1;
    }
    EXPECT_EQ(record.clearCount[3], 2);
    EXPECT_EQ(GetResultWait(3), 0);
    EXPECT_EQ(GetPendingNotice(), NoticeBossStep);

    // The notice comes first, then a key wait, then the runner plays the boss step.
    Frame();
    EXPECT_FALSE(runnerRan);
    EXPECT_NE(fake::FindText(LastFrame(), "ボスへのちょうせんステップへすすみます."), nullptr);
    Frame();
    Frame(RunnerContinue);
    ASSERT_TRUE(runnerRan);
    EXPECT_EQ(RunnerCalls.back().step, StepBoss);
    EXPECT_EQ(RunnerCalls.back().mode, ModeLevelBoss);
}

TEST_F(ClassScreenTest, FourthClearWithThreeClassesCompleteMovesOnInsteadOfTheBoss)
{
    Place(1, StepComplete, 0x0F);
    Place(2, 4, 0x07);
    Place(3, StepComplete, 0x0F);
    Place(4, 1, 0x00);
    // The first pass only advances. The second finds classes 1 and 3 complete beside class 2, so
    // the move to class 3 wins over the boss.
    Frame(0x0F);
    EXPECT_EQ(Frame(0x0F), ScreenContinue);
    EXPECT_EQ(record.currentClass, 3);
    EXPECT_EQ(GetPendingNotice(), NoticeClassMove);
    EXPECT_EQ(record.classStep[0], StepComplete);
    EXPECT_EQ(record.classStep[3], 1);
}

TEST_F(ClassScreenTest, FourthClearBesideAnotherCompleteClassOpensTheBossOnItsSecondPass)
{
    Place(1, StepComplete, 0x0F);
    Place(2, 4, 0x07);
    Place(3, 1, 0x00);
    Place(4, 2, 0x01);
    // With only class 1 complete beside class 2, the second pass opens the boss here instead of
    // moving.
    Frame(0x0F);
    EXPECT_FALSE(saved);

    EXPECT_EQ(Frame(0x0F), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Waits(), 1);
    EXPECT_EQ(record.currentClass, 2) << "no move on: the boss is played here";
    EXPECT_EQ(GetPendingNotice(), NoticeBossStep);
    // Only the two complete classes go to StepBoss; classes 3 and 4 keep their steps.
    const std::uint16_t steps[4] = {StepBoss, StepBoss, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record.classStep[i], steps[i]) << "class " << i + 1;
    EXPECT_EQ(record.challengeMode[1], ModeLevelBoss);
    EXPECT_EQ(record.clearCount[1], 4) << "the second save holds the new count";
    EXPECT_EQ(SavedDecimal(StepField(2)), StepBoss);
    EXPECT_EQ(SavedDecimal(CountField(2)), 4);
}

TEST_P(LevelUpTest, WonBossStageRaisesTheLevelOnItsSecondPass)
{
    const LevelUpCase& c = GetParam();
    record.currentClass = static_cast<std::uint16_t>(c.cls);
    record.level = c.level;
    for (int cls = 1; cls <= 4; ++cls)
        Place(cls, StepBoss, 0x3F);
    // The nonzero packed fields show what the level-up clears; only the final case keeps
    // packedState.
    record.packedClears = 0x6666;
    record.packedFails = 0x1111;
    record.packedState = 0x0035;
    record.Highest = 0x236;
    SetResultWait(1, 1);

    EXPECT_EQ(Frame(c.mask), ScreenContinue);
    EXPECT_FALSE(saved);
    EXPECT_EQ(record.level, c.level);

    // The second pass saves, raises the level and resets every class to StepNew.
    EXPECT_EQ(Frame(c.mask), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Waits(), 1);
    EXPECT_EQ(record.level, c.newLevel);
    // Play goes to class 2 whichever class won the boss, and its result wait is cleared.
    EXPECT_EQ(record.currentClass, 2);
    EXPECT_EQ(GetResultWait(1), 0);
    EXPECT_EQ(GetPendingNotice(), c.notice);
    EXPECT_EQ(record.packedClears, 0);
    EXPECT_EQ(record.packedFails, 0);
    EXPECT_EQ(record.packedState, c.packedState);
    for (int cls = 1; cls <= 4; ++cls) {
        const int i = cls - 1;
        EXPECT_EQ(record.classStep[i], StepNew) << "class " << cls;
        EXPECT_EQ(record.challengeMode[i], cls == 2 ? c.classTwoMode : ModeClassUp) << "class " << cls;
        EXPECT_EQ(record.clearCount[i], 0) << "class " << cls;
        EXPECT_EQ(record.clearMask[i], 0) << "class " << cls;
        EXPECT_EQ(record.reloadFlag[i], ReloadSlots) << "class " << cls;
    }
    EXPECT_EQ(SavedDecimal(ModeField(2)), c.classTwoMode);
    // The level is written as eight hex digits.
    EXPECT_EQ(SavedHex(LevelField, 8), static_cast<int>(c.newLevel));

    // Class 2 picks up from its slots; its first runner frame puts it on step 1.
    if (c.notice == NoticeLevelUp) {
        Frame();
        EXPECT_EQ(fake::WindowTitle(), "▼▼そらてんびん");
        EXPECT_NE(fake::FindText(LastFrame(), "うえのレベルへすすみます."), nullptr);
        Frame();
    }
    // The runner first gets class 2's stored mode, then on its next frame step 1 in ModeClassUp.
    Frame(RunnerContinue);
    ASSERT_TRUE(runnerRan);
    EXPECT_EQ(RunnerCalls.back().cls, 2);
    EXPECT_EQ(RunnerCalls.back().step, StepNew);
    EXPECT_EQ(RunnerCalls.back().mode, c.classTwoMode);
    Frame(RunnerContinue);
    EXPECT_EQ(RunnerCalls.back().step, 1);
    EXPECT_EQ(RunnerCalls.back().mode, ModeClassUp);
}

// After level 3 the level wraps to 0 with ModeRestartWait and no notice, so that case goes
// straight to the runner.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpTest,
    ::testing::Values(LevelUpCase{"ClassThreeAtLvTwo", 3, 1, 0x7F, 2, ModeLevelBoss, NoticeLevelUp, 0},
                      LevelUpCase{"ClassTwoByItsBossBit", 2, 1, 0x3F | BossWonBit, 2, ModeLevelBoss,
                                  NoticeLevelUp, 0},
                      LevelUpCase{"AfterLvFourBackToLvOne", 4, 3, 0x7F, 0, ModeRestartWait, NoticeNone,
                                  0x0035}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassScreenTest, BossBitMakesNoNewClearOutsideClassTwo)
{
    record.currentClass = 3;
    Place(3, StepBoss, 0x3F);
    // The boss bit counts only in class 2; here 0x3F matches the slot, so two passes change
    // nothing.
    EXPECT_EQ(Frame(0x3F | BossWonBit), ScreenContinue);
    EXPECT_EQ(Frame(0x3F | BossWonBit), ScreenContinue);
    EXPECT_FALSE(saved);
    EXPECT_EQ(record.level, 0u);
    EXPECT_EQ(RunnerCalls.back().step, StepBoss);
}

TEST_P(SaveFailedResultTest, NinetyNineFromTheRunnerEndsTheProgramUntouched)
{
    // Class 2 is left out; the ladder case shows 99 read there as a clear mask.
    record.currentClass = static_cast<std::uint16_t>(GetParam());
    Place(GetParam(), 2, 0x01);
    Frame(RunnerContinue);
    const ProgressRecord before = record;
    EXPECT_EQ(Frame(RunnerSaveFailed), ScreenQuit);
    EXPECT_FALSE(saved);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, SaveFailedResultTest, ::testing::Values(1, 3, 4));

TEST_F(ClassScreenTest, CountedFailureIsSavedAtOnceInClassesThreeAndFour)
{
    for (int cls : {3, 4}) {
        record.currentClass = static_cast<std::uint16_t>(cls);
        Place(cls, 3, 0x03);
        // F1 is held with the failure, yet the failure is saved and the key is not acted on.
        EXPECT_EQ(Frame(RunnerFailed, {KEY_INPUT_F1}), ScreenContinue) << "class " << cls;
        EXPECT_TRUE(saved) << "class " << cls;
        EXPECT_EQ(Waits(), 1);
        EXPECT_EQ(record.currentClass, cls) << "the failure comes before the class keys";
        EXPECT_EQ(GetPendingNotice(), NoticeNone);
    }
}

TEST_P(NoticeTest, DrawnOnOneFrameAwaitedOnTheNext)
{
    const NoticeCase& c = GetParam();
    record.currentClass = 3;
    record.level = 1;  // no lecture
    // This frame gives class 3 a running stage before the notice is queued.
    Frame(RunnerContinue);
    SetPendingNotice(c.code);

    EXPECT_EQ(Frame(), ScreenContinue);
    EXPECT_FALSE(runnerRan);
    EXPECT_EQ(Waits(), 0);
    // NoticeShown marks a notice that has been drawn but not yet awaited.
    EXPECT_EQ(GetPendingNotice(), NoticeShown);
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::Title), c.setsTitle ? 1 : 0);
    const int color = c.red ? Red : Green;
    const char* lines[3] = {c.line1, c.line2, c.prompt};
    std::vector<const fake::Call*> texts;
    for (const fake::Call& call : LastFrame().calls)
        if (call.kind == fake::CallKind::Text)
            texts.push_back(&call);
    ASSERT_EQ(texts.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(texts[n]->text, lines[n]);
        EXPECT_EQ(texts[n]->x, 30);
        EXPECT_EQ(texts[n]->y, 50 + 20 * n);
        EXPECT_EQ(texts[n]->color, color);
    }

    // The key wait comes on the second frame, and the scripted space bar answers it.
    EXPECT_EQ(Frame(), ScreenContinue);
    EXPECT_FALSE(runnerRan);
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::WaitKey), 1);
    EXPECT_EQ(GetPendingNotice(), NoticeNone);
    EXPECT_EQ(KeyHoldFrames[KEY_INPUT_SPACE], 1) << "the keys are read again after the wait";

    Frame(RunnerContinue);
    EXPECT_TRUE(runnerRan);
}

// Red is used for the refusal, the move up and both give-ups, and green for the class move, boss
// and level notices. Only the refusal and the boss notice set no title.
INSTANTIATE_TEST_SUITE_P(
    Codes, NoticeTest,
    ::testing::Values(
        NoticeCase{"ClassUpRefused", NoticeClassUpRefused,
                   "このクラスで2かいクリアしないとうえのクラスにいどうできません.", "",
                   "[どこかをおす]:もとのがめんへ", true, false},
        NoticeCase{"ClassUp", NoticeClassUp, "クラスアップのいどうをします.", "", "[どこかをおす]:つぎへ",
                   true, true},
        NoticeCase{"GiveUp", NoticeGiveUp, "すべてのクラスのクリアかいすうを1つずつうしない,",
                   "いちばんしたのクラスのはじめからのやりなおしになります.", "[どこかをおす]:つぎへ", true,
                   true},
        NoticeCase{"ClassMove", NoticeClassMove, "4回目をクリアしましたので,",
                   "おなじレベルのほかのクラスにいどうします.", "[どこかをおす]:つぎへ", false, true},
        NoticeCase{"BossStep", NoticeBossStep, "ちょうせんけんがせいりつしましたので,",
                   "ボスへのちょうせんステップへすすみます.", "[どこかをおす]:つぎへ", false, false},
        NoticeCase{"LevelUp", NoticeLevelUp, "ボスへのちょうせんステップをクリアしましたので,",
                   "うえのレベルへすすみます.", "[どこかをおす]:つぎへ", false, true},
        NoticeCase{"ForcedGiveUp", NoticeForcedGiveUp, "すべてのクラスのクリアかいすうを1つずつうしない,",
                   "いちばんしたのクラスのはじめからのやりなおしになります.", "[どこかをおす]:つぎへ", true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassScreenTest, DamagedStepModeAndLevelAreOnlyNumbers)
{
    // Out-of-range step, mode and level, plus a clear bit above the low byte in class 3.
    record.level = 5;
    record.classStep[1] = 9;
    record.challengeMode[1] = 8;
    record.classStep[2] = 2;
    record.clearMask[2] = 0x0100;

    // Class 2 at step 9 takes 0x01 as a new clear and saves, but its step does not change.
    EXPECT_EQ(Frame(0x01), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(record.classStep[1], 9) << "no step to climb from";
    EXPECT_EQ(record.currentClass, 2);

    // The give-up drops class 2 to step 1 and strips class 3's only bit, 0x0100, which leaves it
    // at step 1.
    EXPECT_EQ(Frame(RunnerGiveUp, {KEY_INPUT_G}), ScreenContinue);
    EXPECT_EQ(record.classStep[1], 1);
    EXPECT_EQ(record.clearMask[2], 0);
    EXPECT_EQ(record.classStep[2], 1);
    Frame();
    EXPECT_EQ(fake::FindText(LastFrame(), "[どこかをおす]:つぎへ")->y, 90) << "no lecture outside Lv.1";
}
