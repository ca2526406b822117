/*
 * Drives the game through MainLoopWatched: PlayGame hands each finished frame to
 * PlayRun::AfterScreen, which checks the record and any save, tallies clears, level changes,
 * notices and endings, and decides whether the run ends. If it goes on, Feed queues input. When a
 * wait for a key is coming, Feed appends an idle step and a click. Otherwise it appends one step
 * from the hand, which Decide refills with an F-key switch chosen by WantedClass or with the
 * current class solver's gestures. Fail writes the message that stops the run, and Summary reports
 * the tallies.
 */
#include "tests/play/player.h"

#include <bit>
#include <sstream>


// Track matches drawn text against these by index, and index e is logged as ending e+1, so the
// order must stay fixed.
const char* const EndingFirstLines[6] = {
    "おみごと!! ぜんレベルで[ぜんクリア]",    "おみごと!! [Lv.4:クラス4:ぜん8クリア]",
    "おみごと!! そなたはこのレベルのかだいも", "おみごと!! そなたはこのレベルのこんなん",
    "おみごと!! そなたはこのレベルのしれんも", "おみごと!! そなたは…みこんだとおりの",
};

namespace {

// KeyWaitComing treats any text drawn exactly equal to this as a key wait about to start.
constexpr const char* NextPrompt = "[どこかをおす]:つぎへ";
// A click for a wait, away from the board and its pieces.
const fake::InputStep WaitClick{{}, MOUSE_INPUT_LEFT, 630, 710};
// Frames between drops of the recorded drawing, which is looked at only frame by frame.
constexpr long ForgetEvery = 200;

// Classes 1 to 4 map to their solvers; anything else, including class 0 before the game reaches a
// class, gives nullptr, which every caller checks.
const ClassSolver* SolverFor(int cls)
{
    switch (cls) {
    case 1:
        return &Class1Solver;
    case 2:
        return &Class2Solver;
    case 3:
        return &Class3Solver;
    case 4:
        return &Class4Solver;
    default:
        return nullptr;
    }
}

// Only the low eight bits count as stages, e.g. 0x1F3 keeps 0xF3 and counts 6.
int ClearBits(std::uint16_t mask) { return std::popcount(static_cast<unsigned>(mask & 0xFF)); }

}  // namespace

// Each drag gives three steps, so n drags give 3n: the first two hold the button so the piece is
// carried to the target before the release there.
std::vector<fake::InputStep> DragSteps(const std::vector<CellDrag>& drags)
{
    std::vector<fake::InputStep> steps;
    for (const CellDrag& d : drags) {
        steps.push_back(fake::OnCell(d.fromRow, d.fromCol, true));
        steps.push_back(fake::OnCell(d.toRow, d.toCol, true));
        steps.push_back(fake::OnCell(d.toRow, d.toCol, false));
    }
    return steps;
}

// Values below the base get a pad so each cell takes three characters: decimal 7 prints "  7", hex
// 10 prints " 0a".
std::string BoardLines(const std::uint8_t board[81], bool hex)
{
    std::ostringstream out;
    if (hex)
        out << std::hex;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int v = board[9 * row + col];
            out << ' ' << (v < (hex ? 16 : 10) ? (hex ? "0" : " ") : "") << v;
        }
        out << '\n';
    }
    return out.str();
}

// Feed compares this count with fake::Cursor to see whether steps appended earlier are still
// unread, so input must go through here rather than fake::Append.
void PlayRun::Append(const fake::InputStep& step)
{
    fake::Append(step);
    ++scriptSteps;
}

// Overwrites any earlier failure, and the caller stops the run on the next check of failure.
void PlayRun::Fail(const std::string& what, const ProgressRecord& record)
{
    std::ostringstream out;
    const int c = record.currentClass;
    out << "frame " << frames << ", class " << c << ", level " << record.level + 1;
    // The step the class screen plays (its slot is written only when it saves).
    const ClassSolver* solver = SolverFor(c);
    if (solver != nullptr)
        out << ", step " << solver->frame().step << " (mode " << solver->frame().mode << ")";
    else if (c >= 1 && c <= 4)
        out << ", step " << record.classStep[c - 1] << " (mode " << record.challengeMode[c - 1] << ")";
    out << ": " << what << '\n';
    if (solver != nullptr)
        out << solver->describe();
    out << "record:\n" << Dump(record) << "last events:\n";
    // The last twelve events, or all of them when there are fewer.
    const std::size_t from = events.size() > 12 ? events.size() - 12 : 0;
    for (std::size_t i = from; i < events.size(); ++i)
        out << "  " << events[i] << '\n';
    failure = out.str();
}

void PlayRun::Check(ProgressRecord& record)
{
    const std::string faults = RecordFaults(record, loaded);
    // Returns early so a range fault is never replaced by a save fault; the save is checked only
    // for a record in range.
    if (!faults.empty())
        return Fail("the record left its ranges:" + faults, record);
    const std::string saveFault = saveWatch.Check(record);
    if (!saveFault.empty())
        Fail(saveFault, record);
}

// Each value is compared with the last frame's, so an event is counted once, on the frame it first
// appears; a give-up also resets the stall timer.
void PlayRun::Track(int screen, const ProgressRecord& record)
{
    std::ostringstream line;
    line << "frame " << frames << ": ";
    const int notice = GetPendingNotice();
    // Codes outside 1 to 9 are not counted, which keeps the index inside notices.
    if (notice != lastNotice && notice > 0 && notice < 10) {
        ++notices[notice];
        events.push_back(line.str() + "notice " + std::to_string(notice) + " in class " +
                         std::to_string(record.currentClass));
        if (notice == NoticeGiveUp || notice == NoticeForcedGiveUp)
            lastProgress = frames;
    }
    lastNotice = notice;
    for (int i = 0; i < 4; ++i) {
        // A rise on the frame the level changes is not a clear, but lastMasks still takes the new
        // masks as the baseline.
        if (ClearBits(record.clearMask[i]) > ClearBits(lastMasks[i]) && record.level == lastLevel) {
            ++clears;
            lastProgress = frames;
            events.push_back(line.str() + "class " + std::to_string(i + 1) + " clear " +
                             std::to_string(ClearBits(record.clearMask[i])) + " at Lv." +
                             std::to_string(record.level + 1));
        }
        lastMasks[i] = record.clearMask[i];
    }
    if (record.level != lastLevel) {
        // The level changes only when a boss stage was won, in the screen just run.
        ++bossWins[screen];
        ++levelChanges;
        lastProgress = frames;
        events.push_back(line.str() + "boss won in class " + std::to_string(screen) + ", level " +
                         std::to_string(lastLevel + 1) + " to " + std::to_string(record.level + 1));
        lastLevel = record.level;
    }
    for (const fake::Call& call : fake::CurrentFrame().calls) {
        // Only text drawn at (30, 490) is read; the set insert keeps each ending to one event.
        if (call.kind != fake::CallKind::Text || call.x != 30 || call.y != 490)
            continue;
        for (int e = 0; e < 6; ++e)
            if (call.text == EndingFirstLines[e] && endings.insert(e + 1).second)
                events.push_back(line.str() + "ending E" + std::to_string(e + 1));
    }
}

bool PlayRun::KeyWaitComing(const ProgressRecord& record) const
{
    // Every wait for a key follows a frame that asks for one...
    for (const fake::Call& call : fake::CurrentFrame().calls)
        if (call.kind == fake::CallKind::Text && call.text == NextPrompt)
            return true;
    // ...or a notice on show, or a result a quiet runner acknowledges.
    if (GetPendingNotice() == NoticeShown)
        return true;
    const int c = record.currentClass;
    // The quiet case holds only in a class with no notice, a result wait of exactly 1 and no
    // reload pending.
    if (c < 1 || c > 4 || GetPendingNotice() != NoticeNone || GetResultWait(c - 1) != 1 ||
        record.reloadFlag[c - 1] != ReloadNone)
        return false;
    const ClassSolver* solver = SolverFor(c);
    return solver != nullptr && solver->frame().ClearCelebration == 0 && solver->frame().TimedMessage.frames == 0;
}

// Worked case: plan {{1,2},{3,4}}, clearCount[0] is 2, class 1 at step 3: goal 3 is unmet and step
// 3 > 2, so 3 is wanted; at step 2 the player stays in class 1.
int PlayRun::WantedClass(const ProgressRecord& record) const
{
    const int c = record.currentClass;
    // The boss stage is played where the challenge opened.
    for (std::uint16_t step : record.classStep)
        if (step >= StepBoss)
            return c;
    if (record.level > MaxLevel)
        return c;
    // The first goal not yet met decides; a level with all goals met keeps the current class.
    for (const ClassGoal& goal : plan[record.level]) {
        if (record.clearCount[goal.cls - 1] >= goal.clears)
            continue;
        // A class moves up only with two clears of its own (after a give-up, say).
        if (goal.cls > c && record.classStep[c - 1] <= 2)
            return c;
        return goal.cls;
    }
    return c;
}

// Never returns an empty list: every case that waits gives a single idle step.
std::vector<fake::InputStep> PlayRun::Decide(const ProgressRecord& record)
{
    const int c = record.currentClass;
    if (c < 1 || c > 4 || GetPendingNotice() != NoticeNone)
        return {fake::Idle()};
    // A key held on a frame that starts a stage counts again on the next frame: wait for
    // the new stage before deciding anything.
    const ClassSolver* solver = SolverFor(c);
    if (record.reloadFlag[c - 1] != ReloadNone ||
        (solver != nullptr && (solver->frame().ClearCelebration != 0 || GetResultWait(c - 1) != 0)))
        return {fake::Idle()};
    const int wanted = WantedClass(record);
    if (wanted != c)
        return {fake::Keys({KEY_INPUT_F1 + wanted - 1}), fake::Idle()};
    if (solver == nullptr)
        return {fake::Idle()};
    std::vector<fake::InputStep> steps = solver->next(record, options);
    if (steps.empty())
        return {fake::Idle()};
    // lastMove feeds the stall message, so a stall with recent moves can be told from one where
    // the solver had nothing to do.
    lastMove = frames;
    return steps;
}

void PlayRun::Feed(const ProgressRecord& record)
{
    // A wait for a key takes everything up, then a press: whatever steps are still to be
    // taken (a click for a wait that did not come), these end it.
    if (KeyWaitComing(record)) {
        // Gestures planned before the wait no longer fit the screen after it, so they are dropped
        // and Decide plans again later.
        hand.clear();
        Append(fake::Idle());
        Append(WaitClick);
        return;
    }
    // A click given for a wait that did not come is still to be taken.
    if (scriptSteps - 1 - fake::Cursor() > 0)
        return;
    if (hand.empty())
        for (const fake::InputStep& step : Decide(record))
            hand.push_back(step);
    Append(hand.front());
    hand.pop_front();
}

// Checks run only once the record names a class, so start-screen frames are counted but never
// checked.
int PlayRun::AfterScreen(int screen, int result, ProgressRecord& record)
{
    ++frames;
    ++framesIn[screen];
    if (!started && record.currentClass != 0) {
        started = true;
        loaded = record;
        lastLevel = record.level;
        lastProgress = frames;
        for (int i = 0; i < 4; ++i)
            lastMasks[i] = record.clearMask[i];
    }
    last = record;
    if (started) {
        Check(record);
        Track(screen, record);
        // done is asked only of a run without failure, so a failing frame never counts as
        // finished.
        if (failure.empty() && done && done(*this, record)) {
            finished = true;
            return ScreenQuit;
        }
        if (failure.empty() && frames - lastProgress > stallFrames)
            Fail("no clear for " + std::to_string(frames - lastProgress) + " frames; the player's last move came " +
                     std::to_string(frames - lastMove) + " frames ago",
                 record);
    }
    if (failure.empty() && frames >= maxFrames)
        Fail("the run did not end within " + std::to_string(maxFrames) + " frames", record);
    if (!failure.empty())
        return ScreenQuit;  // stop here, with the record as it went wrong
    Feed(record);
    // Forgetting comes after Feed, since Track, Feed and KeyWaitComing read only the frame just
    // played.
    if (frames % ForgetEvery == 0)
        fake::ForgetFrames();
    return result;
}

std::string PlayRun::Summary() const
{
    std::ostringstream out;
    out << frames << " frames (start screen " << framesIn[0];
    for (int c = 1; c <= 4; ++c)
        out << ", class " << c << " " << framesIn[c];
    out << "); " << saveWatch.saves << " saves, " << clears << " new clears, " << levelChanges
        << " level changes; endings";
    for (int e : endings)
        out << " E" << e;
    out << "; notices";
    for (int code = 1; code < 10; ++code)
        if (notices[code] != 0)
            out << " " << code << "x" << notices[code];
    return out.str();
}

int PlayGame(PlayRun& run)
{
    // The first frame needs an input before AfterScreen has fed any.
    run.Append(fake::Idle());
    const int result = MainLoopWatched(
        [&run](int screen, int screenResult, ProgressRecord& record) { return run.AfterScreen(screen, screenResult, record); });
    // Neither done nor a failure ended the loop, so the game quit by itself.
    if (!run.finished && run.failure.empty())
        run.failure = "the game ended by itself after " + std::to_string(run.frames) +
                      " frames (a wait for a key the player did not foresee?)";
    return result;
}

std::function<bool(const PlayRun&, const ProgressRecord&)> UntilLevelChanges(long levelChanges)
{
    // Checked after every frame; with 2 the run ends right after the second level change.
    return [levelChanges](const PlayRun& run, const ProgressRecord&) { return run.levelChanges >= levelChanges; };
}

std::function<bool(const PlayRun&, const ProgressRecord&)> UntilForcedGiveUpShown()
{
    return [](const PlayRun& run, const ProgressRecord&) {
        // Holds once a forced give-up was counted and no notice is pending any more.
        return run.notices[NoticeForcedGiveUp] > 0 && GetPendingNotice() == NoticeNone;
    };
}
