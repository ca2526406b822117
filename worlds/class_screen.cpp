#include "worlds/class_screen.h"

#include <bit>

#include "frame/platform.h"
#include "frame/signals.h"
#include "worlds/class_screen_texts.h"

ClassProfile ClassProfiles[4] = {
    {1, "▼▼123てんとりぃ", Class1StageRunner, 0x10, false, false, true, false},
    {2, "▼▼そらてんびん", Class2StageRunner, 0x20, true, false, false, true},
    {3, "▼▼たいるinたいる", Class3StageRunner, 0x30, false, true, true, true},
    {4, "▼▼しょうめんとっぱぁ", Class4StageRunner, 0x40, false, true, true, true},
};

namespace {

constexpr int SaveWaitMs = 80;

// What one class screen keeps between its frames.
struct ClassScreenState {
    bool filled = false;
    std::uint16_t workingStep = 0;
    std::uint16_t workingMode = 0;
    std::uint16_t workingClears = 0;
    std::uint16_t returnedClears = 0;
    int titleSet = 0;
};

// Flags that live for one frame.
struct FrameFlags {
    bool slotsStored = false;        // the slots already hold what they should
    bool continueAfterSave = false;  // the save goes on with the boss test
};

// Everything one frame works on.
struct ScreenFrame {
    ProgressRecord& record;
    const ClassProfile& profile;
    ClassScreenState& state;
    FrameFlags flags;
};

int FKey(int cls) { return KEY_INPUT_F1 + cls - 1; }

bool AnyFKeyHeld()
{
    for (int cls = 1; cls <= 4; ++cls)
        if (KeyHeld(FKey(cls)))
            return true;
    return false;
}

int CountClears(int mask) { return std::popcount(static_cast<unsigned>(mask & 0xFF)); }

void StoreSlots(ScreenFrame& f)
{
    const int i = f.record.currentClass - 1;
    f.record.classStep[i] = f.state.workingStep;
    f.record.challengeMode[i] = f.state.workingMode;
    f.record.clearCount[i] = f.state.workingClears;
}

// Every class that is not already reloading its slots starts a fresh stage when next played.
void AskForNewStages(ProgressRecord& record)
{
    for (std::uint16_t& flag : record.reloadFlag)
        if (flag != ReloadSlots)
            flag = ReloadNewStage;
}

int ScreenSave(ScreenFrame& f)
{
    if (!f.flags.slotsStored)
        StoreSlots(f);
    const int saved = SaveProgress(f.record);
    if (saved != ScreenContinue)
        return saved;
    if (f.flags.continueAfterSave)
        return ScreenContinue;
    WaitTimer(SaveWaitMs);
    return ScreenContinue;
}

// Class 1 back to its start; every class above step 1 loses its highest cleared stage.
int GiveUpReset(ScreenFrame& f)
{
    ProgressRecord& r = f.record;
    f.flags.slotsStored = true;
    f.state.workingStep = StepNew;

    r.classStep[0] = StepNew;
    r.challengeMode[0] = ModeClassUp;
    r.clearMask[0] = 0;
    // The class-1 screen leaves the count to its notice, whose lecture still reads it.
    if (f.profile.resetClearsClass1Count)
        r.clearCount[0] = 0;

    for (std::uint16_t& flag : r.reloadFlag)
        flag = ReloadSlots;
    r.packedFails = 0;

    for (int cls = 1; cls <= 4; ++cls) {
        const int i = cls - 1;
        if (r.classStep[i] <= 1)
            continue;
        // A damaged record may hold a class above step 1 with no clears: nothing to take.
        std::uint16_t mask = r.clearMask[i];
        if (mask != 0)
            mask = static_cast<std::uint16_t>(mask & ~(1u << (std::bit_width(mask) - 1)));
        r.clearMask[i] = mask;
        const int count = std::popcount(mask);
        r.clearCount[i] = static_cast<std::uint16_t>(count);
        r.classStep[i] = static_cast<std::uint16_t>(count < 4 ? count + 1 : StepComplete);
        if (cls >= 2)
            r.packedClears = WithPackedField(r.packedClears, cls, count);
        r.challengeMode[i] = r.classStep[i] <= 2 ? ModeClassUp : ModeShortcut;
    }

    r.currentClass = 1;
    ClearResultWait(0);
    return ScreenSave(f);
}

// F1 to F4 after a runner left on a key: move up, move down or save by hand.
int ClassMoveKeys(ScreenFrame& f)
{
    ProgressRecord& r = f.record;
    const int own = f.profile.classNumber;

    bool upHeld = false;
    for (int cls = own + 1; cls <= 4; ++cls)
        upHeld = upHeld || KeyHeld(FKey(cls));
    if (upHeld) {
        if (f.state.workingStep <= 2) {
            SetPendingNotice(NoticeClassUpRefused);
            return ScreenContinue;
        }
        SetPendingNotice(NoticeClassUp);
    }

    f.flags.slotsStored = true;
    StoreSlots(f);

    int target = 0;
    bool otherHeld = false;
    for (int cls = 1; cls <= 4; ++cls) {
        if (!KeyHeld(FKey(cls)))
            continue;
        target = cls;
        otherHeld = otherHeld || cls != own;
    }
    if (otherHeld) {
        r.currentClass = static_cast<std::uint16_t>(target);
        ClearResultWait(target - 1);
        AskForNewStages(r);
    }
    // Only the own key: a manual save; the runner has written its board into the record.
    return ScreenSave(f);
}

// A new level: every class starts over, play goes to class 2.
int LevelUp(ScreenFrame& f)
{
    ProgressRecord& r = f.record;
    r.packedFails = 0;
    r.packedClears = 0;
    f.state.workingStep = StepNew;
    f.state.returnedClears = 0;
    for (int i = 0; i < 4; ++i) {
        r.classStep[i] = StepNew;
        r.challengeMode[i] = ModeClassUp;
        r.clearCount[i] = 0;
        r.clearMask[i] = 0;
    }
    r.currentClass = 2;
    ClearResultWait(1);
    for (std::uint16_t& flag : r.reloadFlag)
        flag = ReloadSlots;
    if (r.level == 3) {
        // After Lv.4 the game starts over at Lv.1, without a notice.
        r.level = 0;
        f.state.workingMode = ModeRestartWait;
    } else {
        ++r.level;
        r.packedState = 0;
        SetPendingNotice(NoticeLevelUp);
    }
    // Saves this screen's working mode into class 2's slot, as the saved game has always held it.
    f.state.workingClears = 0;
    return ScreenSave(f);
}

// The class is complete and no boss challenge opened: on to another class of this level.
void FourthClearMove(ScreenFrame& f)
{
    ProgressRecord& r = f.record;
    const int i = f.profile.classNumber - 1;
    r.clearCount[i] = f.state.returnedClears;
    f.state.workingStep = r.classStep[i];
    f.state.workingMode = r.challengeMode[i];
    f.flags.slotsStored = true;
    const int best = BestClass(r, f.profile.classNumber);
    r.currentClass = static_cast<std::uint16_t>(best);
    ClearResultWait(best - 1);
    AskForNewStages(r);
    SetPendingNotice(NoticeClassMove);
}

void OpenBossChallenge(ScreenFrame& f)
{
    ProgressRecord& r = f.record;
    f.state.workingMode = ModeLevelBoss;
    f.state.workingStep = StepBoss;
    for (int i = 0; i < 4; ++i) {
        if (r.classStep[i] > 2) {
            r.classStep[i] = StepBoss;
            r.challengeMode[i] = ModeLevelBoss;
        }
    }
    for (std::uint16_t& flag : r.reloadFlag)
        flag = ReloadSlots;
    ClearResultWait(r.currentClass - 1);
    SetPendingNotice(NoticeBossStep);
}

int TakeClearMask(ScreenFrame& f, int result)
{
    ProgressRecord& r = f.record;
    ClassScreenState& s = f.state;

    s.returnedClears = static_cast<std::uint16_t>(CountClears(result));
    const bool bossWon = f.profile.bossWonBitCounts && (result & BossWonBit) != 0;
    if (!(s.returnedClears == 8 || s.returnedClears > s.workingClears || bossWon)) {
        // The same mask again after an acknowledgement, or the mask a runner returns on Q.
        return KeyHeld(KEY_INPUT_Q) ? ScreenQuit : ScreenContinue;
    }

    const unsigned standing = (((r.level + 1) * 0x100u) & 0xF00u) | f.profile.highestDigit | s.returnedClears;
    if (standing > r.Highest)
        r.Highest = static_cast<std::uint16_t>(standing);

    switch (s.workingStep) {
    case 1:
        s.workingStep = 2;
        s.workingMode = ModeClassUp;
        break;
    case 2:
    case 3:
        ++s.workingStep;
        s.workingMode = ModeShortcut;
        break;
    case 4:
        // The fourth clear is saved on its second pass, after the player's key.
        s.workingStep = StepComplete;
        s.workingMode = ModeShortcut;
        return ScreenContinue;
    case StepComplete: {
        f.flags.continueAfterSave = true;
        const int saved = ScreenSave(f);
        if (saved != ScreenContinue)
            return saved;
        break;
    }
    case StepBoss:
        s.workingStep = StepBossWon;
        return ScreenContinue;
    case StepBossWon:
        return LevelUp(f);
    default:
        // StepNew, and any step a damaged save file holds: no step to climb.
        break;
    }

    if (BossChallengeOpens(r, f.profile.classNumber, s.workingStep))
        OpenBossChallenge(f);
    else if (s.workingStep == StepComplete)
        FourthClearMove(f);

    s.workingClears = s.returnedClears;
    f.flags.continueAfterSave = false;
    return ScreenSave(f);
}

void DrawLines(int y, int color, const char* const* lines, int count)
{
    for (int n = 0; n < count; ++n)
        DrawFormatString(30, y + 20 * n, color, "%s", lines[n]);
}

// The extra texts of a give-up in the practice class at Lv.1; true when a block was drawn.
bool GiveUpLecture(const ProgressRecord& r)
{
    int block = -1;
    bool anyClears = false;
    for (std::uint16_t count : r.clearCount)
        anyClears = anyClears || count >= 1;
    const int kind = PackedField(r.packedState, 1);
    if (((r.Highest >> 4) & 0xF) == 2 && (r.Highest & 0xF) >= 1)
        block = 0;
    else if (anyClears)
        block = 1;
    else if (kind == 3 || kind == 5)
        block = 2;
    if (block < 0)
        return false;

    const int red = GetColor(255, 0, 0);
    const int green = GetColor(0, 255, 0);
    DrawFormatString(30, 110, red, "%s", LectureWarning);
    DrawLines(150, green, LectureBlocks[block], 3);
    DrawFormatString(30, 210, green, "あなたの[Highest(最高位)]:%04x…をふまえて…", r.Highest);
    DrawLines(230, green, LectureAdvice, LectureAdviceLines);
    return true;
}

const NoticeText* FindNotice(int code)
{
    for (const NoticeText& notice : NoticeTexts)
        if (notice.code == code)
            return &notice;
    return nullptr;
}

void ShowNotice(ScreenFrame& f, const NoticeText& notice)
{
    ProgressRecord& r = f.record;
    SetPendingNotice(NoticeShown);
    if (notice.setsTitle)
        SetMainWindowText(f.profile.title);
    const int color = notice.red ? GetColor(255, 0, 0) : GetColor(0, 255, 0);
    DrawFormatString(30, 50, color, "%s", notice.line1);
    DrawFormatString(30, 70, color, "%s", notice.line2);
    const bool giveUp = notice.code == NoticeGiveUp || notice.code == NoticeForcedGiveUp;
    int promptY = 90;
    if (notice.code == NoticeGiveUp && r.level == 0 && GiveUpLecture(r))
        promptY = 470;
    DrawFormatString(30, promptY, color, "%s", notice.prompt);
    if (giveUp)
        r.clearCount[0] = 0;
}

int RunnerReaction(ScreenFrame& f, int result)
{
    ClassScreenState& s = f.state;
    if (result == RunnerContinue) {
        if (s.workingStep == StepNew) {
            s.workingStep = 1;
            s.workingMode = ModeClassUp;
            s.workingClears = 0;
        }
        return ScreenContinue;
    }
    if (result == RunnerSaveFailed && f.profile.saveFailedEndsProgram)
        return ScreenQuit;
    if (result > 0)
        return TakeClearMask(f, result);
    // A failure counted by the runner is saved at once, whatever key is down.
    if (result == RunnerFailed && f.profile.takesRunnerFailed)
        return ScreenSave(f);
    if (AnyFKeyHeld())
        return ClassMoveKeys(f);
    if (result == RunnerForcedGiveUp) {
        // The runner acknowledges the failure on its next call and gives up then.
        s.workingMode = ModeFailed;
        return ScreenContinue;
    }
    if (KeyHeld(KEY_INPUT_G)) {
        SetPendingNotice(NoticeGiveUp);
        return GiveUpReset(f);
    }
    if (s.workingMode == ModeFailed) {
        SetPendingNotice(NoticeForcedGiveUp);
        return GiveUpReset(f);
    }
    return ScreenQuit;
}

int ClassScreenFrame(ScreenFrame& f, ScreenResources& resources)
{
    ProgressRecord& r = f.record;
    ClassScreenState& s = f.state;
    const int i = f.profile.classNumber - 1;

    if (!s.filled) {
        s.filled = true;
        s.workingStep = r.classStep[i];
        s.workingMode = r.challengeMode[i];
        s.workingClears = r.clearCount[i];
    }

    // Another screen changed the slots (boss challenge, level up, give-up): take them.
    if (r.reloadFlag[i] == ReloadSlots) {
        s.workingStep = r.classStep[i];
        s.workingMode = r.challengeMode[i];
        r.reloadFlag[i] = ReloadNewStage;
    }
    if (r.reloadFlag[i] == ReloadNewStage)
        s.workingClears = r.clearCount[i];

    if (s.titleSet == 0) {
        SetMainWindowText(f.profile.title);
        s.titleSet = 1;
    }

    const int notice = GetPendingNotice();
    if (notice == NoticeShown) {
        // The notice drawn last frame stays in view while the key is awaited.
        SetPendingNotice(NoticeNone);
        WaitKey();
        RefreshKeyHoldFrames();
        return ScreenContinue;
    }
    if (const NoticeText* text = FindNotice(notice)) {
        ShowNotice(f, *text);
        return ScreenContinue;
    }

    const int result = f.profile.runner(r, resources, s.workingStep, s.workingMode);
    return RunnerReaction(f, result);
}

int ClassScreen(ProgressRecord& record, ScreenResources& resources, const ClassProfile& profile,
                ClassScreenState& state)
{
    ScreenFrame f{record, profile, state, {}};
    const int result = ClassScreenFrame(f, resources);
    // Play went to another class: set the title again when it comes back.
    if (record.currentClass != profile.classNumber)
        state.titleSet = 0;
    return result;
}

}  // namespace

int BestClass(const ProgressRecord& record, int ownClass)
{
    int best = 0;
    std::uint16_t highest = 0;
    for (int cls = 1; cls <= 4; ++cls) {
        if (cls == ownClass)
            continue;
        if (record.classStep[cls - 1] >= highest) {
            highest = record.classStep[cls - 1];
            best = cls;
        }
    }
    return best;
}

bool BossChallengeOpens(const ProgressRecord& record, int ownClass, std::uint16_t ownStep)
{
    int twoClearClasses = 0;
    int fourClearClasses = 0;
    for (int cls = 1; cls <= 4; ++cls) {
        const std::uint16_t step = cls == ownClass ? ownStep : record.classStep[cls - 1];
        twoClearClasses += step > 2;
        fourClearClasses += step > 4;
    }
    return twoClearClasses == 4 || fourClearClasses == 2;
}

int Class1Screen(ProgressRecord& record, ScreenResources& resources)
{
    static ClassScreenState state;
    return ClassScreen(record, resources, ClassProfiles[0], state);
}

int Class2Screen(ProgressRecord& record, ScreenResources& resources)
{
    static ClassScreenState state;
    return ClassScreen(record, resources, ClassProfiles[1], state);
}

int Class3Screen(ProgressRecord& record, ScreenResources& resources)
{
    static ClassScreenState state;
    return ClassScreen(record, resources, ClassProfiles[2], state);
}

int Class4Screen(ProgressRecord& record, ScreenResources& resources)
{
    static ClassScreenState state;
    return ClassScreen(record, resources, ClassProfiles[3], state);
}
