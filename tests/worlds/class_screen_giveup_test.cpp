/*
 * Tests what the class screens do when the runner reports a give-up, a forced give-up or a class
 * key. A give-up takes the highest clear bit from each class above step one and sends play back to
 * class 1 with a notice. At level 0 that notice can carry a lecture block chosen from the record.
 * Class keys move play up or down, refuse a move, or save by hand. Each test drives whole frames
 * through the fixture and checks the record, the save file and the texts drawn.
 */
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/worlds/class_screen_fixture.h"

using namespace class_screen_test;

namespace {

const int Red = fake::ColorOf(255, 0, 0);
const int Green = fake::ColorOf(0, 255, 0);

// One class placed before a give-up, and the mask, step and mode it must have after it.
struct MaskCase {
    int cls;
    int step;
    int mask;
    int newMask;
    int newStep;
    int newMode;
};

struct LectureCase {
    const char* name;
    int from;  // the class given up in
    std::uint32_t level;
    int stepOfFrom;
    int maskOfFrom;
    std::uint16_t highest;
    std::uint16_t packedState;
    // Runs a forced give-up frame first, and the give-up then comes without the G key.
    bool forced;
    const char* block[3];  // nothing: the plain notice
};

void PrintTo(const LectureCase& c, std::ostream* os) { *os << c.name; }

class LectureTest : public ClassScreenTest, public ::testing::WithParamInterface<LectureCase> {};

struct KeyCase {
    const char* name;
    int cls;
    int step;
    int result;
    std::vector<int> keys;
    int notice;
    int playIn;
    bool saves;
    bool newStages;  // the reload flags that were not ReloadSlots become ReloadNewStage
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ClassKeysTest : public ClassScreenTest, public ::testing::WithParamInterface<KeyCase> {};

// Keeps only the Text calls in drawing order, so the indexes match the lines from the top of the
// notice.
std::vector<const fake::Call*> TextCalls(const fake::Frame& frame)
{
    std::vector<const fake::Call*> texts;
    for (const fake::Call& call : frame.calls)
        if (call.kind == fake::CallKind::Text)
            texts.push_back(&call);
    return texts;
}

}  // namespace

TEST_F(ClassScreenTest, GiveUpCostsEveryClassAboveStepOneItsHighestClear)
{
    Place(1, 4, 0x07);
    Place(2, StepComplete, 0x0F);
    Place(3, 3, 0x03);
    Place(4, 1, 0x00);
    // One nibble per class, class 1 lowest: the give-up lowers classes 2 and 3 by one, so 0x0247
    // becomes 0x0137.
    record.packedClears = 0x0247;
    record.packedFails = 0x0102;
    record.packedState = 0x0001;
    record.Highest = 0x124;
    // Class 1's result wait is set so the test can see the give-up clear it.
    SetResultWait(0, 1);

    EXPECT_EQ(Frame(RunnerGiveUp, {KEY_INPUT_G}), ScreenContinue);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Waits(), 1);
    EXPECT_EQ(record.currentClass, 1);
    EXPECT_EQ(GetPendingNotice(), NoticeGiveUp);
    EXPECT_EQ(GetResultWait(0), 0);
    // Class 2's 0x0F becomes 0x07 with count 3 and step 4, class 3's 0x03 becomes 0x01 at step 2,
    // class 4 at step 1 keeps everything, and class 1 restarts from StepNew.
    struct Slots {
        int step, mode, mask, count;
    } expected[4] = {
        {StepNew, ModeClassUp, 0x00, 0},
        {4, ModeShortcut, 0x07, 3},
        {2, ModeClassUp, 0x01, 1},
        {1, ModeClassUp, 0x00, 0},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(record.classStep[i], expected[i].step) << "class " << i + 1;
        EXPECT_EQ(record.challengeMode[i], expected[i].mode) << "class " << i + 1;
        EXPECT_EQ(record.clearMask[i], expected[i].mask) << "class " << i + 1;
        EXPECT_EQ(record.clearCount[i], expected[i].count) << "class " << i + 1;
        EXPECT_EQ(record.reloadFlag[i], ReloadSlots) << "class " << i + 1;
    }
    EXPECT_EQ(record.packedClears, 0x0137) << "class 1's nibble is never touched";
    EXPECT_EQ(record.packedFails, 0);
    EXPECT_EQ(record.packedState, 0x0001);
    EXPECT_EQ(record.Highest, 0x124);
    EXPECT_EQ(SavedDecimal(CurrentClassField), 1);
    EXPECT_EQ(SavedDecimal(StepField(2)), 4);

    // Class 1 shows the notice with its title, waits for the key, then starts over.
    Frame();
    EXPECT_FALSE(runnerRan);
    EXPECT_EQ(fake::WindowTitle(), "▼▼123てんとりぃ");
    // This frame waits for the key; the runner only runs on the frame after it.
    Frame();
    Frame(RunnerContinue);
    ASSERT_TRUE(runnerRan);
    EXPECT_EQ(RunnerCalls.back().cls, 1);
    EXPECT_EQ(RunnerCalls.back().step, StepNew);
    EXPECT_EQ(RunnerCalls.back().mode, ModeClassUp);
}

TEST_F(ClassScreenTest, GiveUpTakesTheHighestBitWhateverTheMaskLooksLike)
{
    record.currentClass = 1;
    Place(1, 2, 0x01);
    // Class 1 stays current at step 2 with 0x01. In the gap case 0x0B loses only bit 3, which
    // leaves 0x03 and step 3.
    const MaskCase cases[] = {
        {2, StepBoss, 0x3F, 0x1F, StepComplete, ModeShortcut},  // leaves the boss challenge
        {3, 4, 0x0B, 0x03, 3, ModeShortcut},                    // a gap keeps the lower bits
        {4, 3, 0x00, 0x00, 1, ModeClassUp},                     // damaged: steps without clears
    };
    for (const MaskCase& c : cases)
        Place(c.cls, c.step, c.mask);

    EXPECT_EQ(Frame(RunnerGiveUp, {KEY_INPUT_G}), ScreenContinue);
    for (const MaskCase& c : cases) {
        const int i = c.cls - 1;
        EXPECT_EQ(record.clearMask[i], c.newMask) << "class " << c.cls;
        EXPECT_EQ(record.clearCount[i], std::popcount(static_cast<unsigned>(c.newMask))) << "class " << c.cls;
        EXPECT_EQ(record.classStep[i], c.newStep) << "class " << c.cls;
        EXPECT_EQ(record.challengeMode[i], c.newMode) << "class " << c.cls;
        // The packed clear counts must follow each class's new count.
        EXPECT_EQ(PackedField(record.packedClears, c.cls), record.clearCount[i]) << "class " << c.cls;
    }
    // The class-1 screen leaves its own count to the notice, which reads it first.
    EXPECT_EQ(record.clearCount[0], 1);
    Frame();
    EXPECT_EQ(record.clearCount[0], 0);
}

TEST_F(ClassScreenTest, ForcedGiveUpWaitsForTheRunnerThenResets)
{
    Place(2, 3, 0x03);
    // The forced give-up defers the reset: the runner is called again in ModeFailed, and only its
    // next give-up result resets the record with the forced notice.
    EXPECT_EQ(Frame(RunnerForcedGiveUp), ScreenContinue);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Waits(), 0);
    EXPECT_EQ(record.currentClass, 2);
    EXPECT_EQ(GetPendingNotice(), NoticeNone);

    EXPECT_EQ(Frame(RunnerGiveUp), ScreenContinue);
    EXPECT_EQ(RunnerCalls.back().mode, ModeFailed);
    EXPECT_TRUE(saved);
    EXPECT_EQ(record.currentClass, 1);
    EXPECT_EQ(GetPendingNotice(), NoticeForcedGiveUp);
    // Class 2's 0x03 loses its top bit as in the plain give-up, leaving mask 0x01 at step 2.
    EXPECT_EQ(record.clearMask[1], 0x01);
    EXPECT_EQ(record.classStep[1], 2);
}

TEST_P(LectureTest, GiveUpNoticeInThePracticeClass)
{
    const LectureCase& c = GetParam();
    record.currentClass = static_cast<std::uint16_t>(c.from);
    record.level = c.level;
    record.Highest = c.highest;
    record.packedState = c.packedState;
    Place(c.from, c.stepOfFrom, c.maskOfFrom);
    // Class 1 gets step 2 and one clear unless it is the class given up in, where the case's own
    // values apply.
    if (c.from != 1)
        Place(1, 2, 0x01);
    if (c.forced)
        Frame(RunnerForcedGiveUp);
    // A forced case sends no G key, since it follows the forced frame.
    Frame(RunnerGiveUp, c.forced ? std::vector<int>{} : std::vector<int>{KEY_INPUT_G});
    ASSERT_EQ(record.currentClass, 1);

    // The notice frame: class 1's count is cleared, and the texts are checked from top to bottom.
    Frame();
    EXPECT_EQ(record.clearCount[0], 0);
    const auto texts = TextCalls(LastFrame());
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0]->y, 50);
    EXPECT_EQ(texts[1]->y, 70);
    const fake::Call* prompt = texts.back();
    EXPECT_EQ(prompt->text, "[どこかをおす]:つぎへ");
    EXPECT_EQ(prompt->color, Red);
    EXPECT_EQ(prompt->x, 30);
    // Without a block there are only the two notice lines and the prompt, at 50, 70 and 90.
    if (c.block[0] == nullptr) {
        EXPECT_EQ(texts.size(), 3u);
        EXPECT_EQ(prompt->y, 90);
        return;
    }
    // With a block the prompt drops to 470. It sits below a red line at 110, the three block lines
    // at 150 to 190, and advice lines from 210 in steps of 20.
    EXPECT_EQ(prompt->y, 470);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[2]->text, "※おこさまのばあいはおとなのひとにこのページをみてもらってください.");
    EXPECT_EQ(texts[2]->y, 110);
    EXPECT_EQ(texts[2]->color, Red);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(texts[3 + n]->text, c.block[n]);
        EXPECT_EQ(texts[3 + n]->y, 150 + 20 * n);
        EXPECT_EQ(texts[3 + n]->color, Green);
    }
    char advice[80];
    // Highest is printed as four hex digits; for example, 0x121 gives 0121.
    std::snprintf(advice, sizeof advice, "あなたの[Highest(最高位)]:%04x…をふまえて…", c.highest);
    EXPECT_EQ(texts[6]->text, advice);
    EXPECT_EQ(texts[6]->y, 210);
    // Every line after the block, down to the prompt, stays green at x 30 and no lower than 430.
    for (std::size_t n = 6; n + 1 < texts.size(); ++n) {
        EXPECT_EQ(texts[n]->x, 30);
        EXPECT_EQ(texts[n]->color, Green);
        EXPECT_EQ(texts[n]->y, 210 + 20 * static_cast<int>(n - 6));
        EXPECT_LE(texts[n]->y, 430);
    }
}

#define BLOCK_A                                                                   \
    {"ここでのGキータッチは成績を残したあなたに合わない操作です.",               \
     "年齢とは関係なくあなたにとって大事な思考回路のアプデの準備が", \
     "できているのに…もったいないです."}
#define BLOCK_B                                                                       \
    {"ここでのGキータッチはポイントを捨てる操作です.",                               \
     "Gキーに間違って触ったかステージ移動の使い方を誤っておられるのが", \
     "…残念です."}
#define BLOCK_C                                                                       \
    {"ここでのGキータッチはクリアチャンスのサービスを捨てる操作です.",             \
     "Gキーに間違って触ったか問題をちゃんと読まずに操作されているのが", \
     "…残念です."}

// Only give-ups at level 0 that are not forced get a block. In these cases C appears with
// packedState 3 or 5 and never with 4, and level 1 (Highest 0x231) shows the plain notice.
INSTANTIATE_TEST_SUITE_P(
    Blocks, LectureTest,
    ::testing::Values(
        // The best standing is in class 2 with a clear, though nothing is left cleared.
        LectureCase{"A", 2, 0, 2, 0x01, 0x121, 0, false, BLOCK_A},
        // Given up in class 1 itself: its own count is read before it is cleared.
        LectureCase{"BFromClassOne", 1, 0, 2, 0x01, 0x131, 0, false, BLOCK_B},
        LectureCase{"BAnotherClassKeepsAClear", 3, 0, 3, 0x03, 0x132, 0, false, BLOCK_B},
        // The same give-up from class 2: class 1's count is gone already.
        LectureCase{"CTileCopy", 2, 0, 1, 0x00, 0x131, 3, false, BLOCK_C},
        LectureCase{"CStarCatch", 2, 0, 1, 0x00, 0x131, 5, false, BLOCK_C},
        LectureCase{"NoneOnAnotherSubGame", 2, 0, 1, 0x00, 0x131, 4, false, {}},
        LectureCase{"NoneAtLvTwo", 1, 1, 2, 0x01, 0x231, 0, false, {}},
        LectureCase{"NoneOnAForcedGiveUp", 2, 0, 3, 0x03, 0x121, 0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClassKeysTest, MoveUpMoveDownOrSaveByHand)
{
    const KeyCase& c = GetParam();
    record.currentClass = static_cast<std::uint16_t>(c.cls);
    // The mask has step - 1 low bits set, so step 3 gives 0x03, step 2 gives 0x01 and step 1 gives
    // 0.
    Place(c.cls, c.step, c.step >= 1 ? (1 << (c.step - 1)) - 1 : 0);
    const int untouched = c.cls == 4 ? 3 : 4;  // a class left reloading its slots
    record.reloadFlag[untouched - 1] = ReloadSlots;
    // Every result wait is set so the test can see which one a move clears.
    for (int i = 0; i < 4; ++i)
        SetResultWait(i, 1);
    // A first frame gives the runner's working step, which a saving key frame must copy into the
    // slots.
    Frame(RunnerContinue);
    const int workingStep = RunnerCalls.back().step;

    EXPECT_EQ(Frame(c.result, c.keys), ScreenContinue);
    EXPECT_EQ(GetPendingNotice(), c.notice);
    EXPECT_EQ(record.currentClass, c.playIn);
    EXPECT_EQ(saved, c.saves);
    EXPECT_EQ(Waits(), c.saves ? 1 : 0);
    if (c.saves) {
        EXPECT_EQ(record.classStep[c.cls - 1], workingStep) << "the slots hold the working copies";
    }
    // A move clears the result wait of the class played next.
    if (c.playIn != c.cls) {
        EXPECT_EQ(GetResultWait(c.playIn - 1), 0);
    }
    // The class set to ReloadSlots keeps it. The others get ReloadNewStage when the case sets
    // newStages, and ReloadNone otherwise.
    for (int cls = 1; cls <= 4; ++cls) {
        const int flag = record.reloadFlag[cls - 1];
        const int expected = cls == untouched ? ReloadSlots : c.newStages ? ReloadNewStage : ReloadNone;
        EXPECT_EQ(flag, expected) << "class " << cls;
    }
}

// The cases fix the key rules. A refused move up stops any move, and the class's own key keeps
// play but restarts the stage. The highest key wins a move up, and a move down goes to the higher
// of two lower keys. A give-up with a key saves instead of resetting, a quit or forced give-up
// with a key moves, and a runner failure is saved before any key is looked at.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClassKeysTest,
    ::testing::Values(
        KeyCase{"UpRefusedBelowStepThree", 1, 2, RunnerClassKey, {KEY_INPUT_F2}, NoticeClassUpRefused, 1,
                false, false},
        KeyCase{"UpAtStepThree", 1, 3, RunnerClassKey, {KEY_INPUT_F2}, NoticeClassUp, 2, true, true},
        KeyCase{"UpToTheHighestKey", 1, 4, RunnerClassKey, {KEY_INPUT_F4, KEY_INPUT_F1}, NoticeClassUp, 4,
                true, true},
        KeyCase{"DownToTheHigherOfTwoKeys", 3, 1, RunnerClassKey, {KEY_INPUT_F1, KEY_INPUT_F2}, NoticeNone,
                2, true, true},
        KeyCase{"RefusedUpStopsTheMoveDownToo", 2, 2, RunnerClassKey, {KEY_INPUT_F1, KEY_INPUT_F3},
                NoticeClassUpRefused, 2, false, false},
        KeyCase{"OwnKeyWinsButTheStageStartsAfresh", 2, 3, RunnerClassKey, {KEY_INPUT_F1, KEY_INPUT_F2},
                NoticeNone, 2, true, true},
        KeyCase{"ManualSave", 4, 1, RunnerClassKey, {KEY_INPUT_F4}, NoticeNone, 4, true, false},
        KeyCase{"QuitWithAKeyIsAMove", 2, 3, RunnerQuit, {KEY_INPUT_Q, KEY_INPUT_F1}, NoticeNone, 1, true,
                true},
        KeyCase{"GiveUpWithAKeyIsASave", 3, 3, RunnerGiveUp, {KEY_INPUT_G, KEY_INPUT_F3}, NoticeNone, 3,
                true, false},
        KeyCase{"ForcedGiveUpWithAKeyIsAMove", 2, 1, RunnerForcedGiveUp, {KEY_INPUT_F1}, NoticeNone, 1,
                true, true},
        KeyCase{"FailureComesBeforeTheKeys", 4, 2, RunnerFailed, {KEY_INPUT_F1}, NoticeNone, 4, true,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassScreenTest, TitleIsSetAgainWhenPlayComesBackToAClass)
{
    record.currentClass = 1;
    Place(1, 3, 0x03);
    Place(3, 1, 0x00);

    // Two frames in class 1 set the title only once, on the first.
    Frame(RunnerContinue);
    Frame(RunnerContinue);
    EXPECT_EQ(fake::CountAll(fake::CallKind::Title), 1);
    EXPECT_EQ(fake::WindowTitle(), "▼▼123てんとりぃ");

    // F3 from class 1 at step 3 is a move up, so a notice frame follows and sets class 3's title.
    Frame(RunnerClassKey, {KEY_INPUT_F3});
    ASSERT_EQ(record.currentClass, 3);
    Frame();  // the move-up notice
    EXPECT_EQ(fake::WindowTitle(), "▼▼たいるinたいる");
    Frame();
    // F1 moves down with no notice, so class 1's first runner frame sets its title itself.
    Frame(RunnerClassKey, {KEY_INPUT_F1});
    ASSERT_EQ(record.currentClass, 1);

    Frame(RunnerContinue);
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::Title), 1);
    EXPECT_EQ(fake::WindowTitle(), "▼▼123てんとりぃ");
    // A second frame in the same class does not set the title again.
    Frame(RunnerContinue);
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::Title), 0);

    // Back up to class 3 once more: its first frame back sets its title again.
    Frame(RunnerClassKey, {KEY_INPUT_F3});
    Frame();
    EXPECT_EQ(fake::CountCalls(LastFrame(), fake::CallKind::Title), 2) << "the screen's own and the notice's";
}
