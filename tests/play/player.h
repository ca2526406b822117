// A player for the tests that finishes the game: it plays through MainLoop on the test
// platform, with the real class screens and runners, by pointer and keys only. Like a
// player who has worked each puzzle out, it reads the right move from the runner's own
// state (board, question) through read-only looks; the game decides everything else.
//
// One solver per class behind one small interface (ClassSolver). A director picks the
// class to play at each level from a plan; the hand turns the solvers' drags into input
// steps, one frame at a time, and answers every wait for a key with a click. After every
// frame the record is checked as the soak checks it, and after every save the file.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/progress.h"
#include "frame/signals.h"
#include "platform/fake/fake_platform.h"
#include "tests/long_run.h"
#include "worlds/stage_runner_frame.h"

// One gesture: press on a cell, carry the piece to another, release it there.
struct CellDrag {
    int fromRow;
    int fromCol;
    int toRow;
    int toCol;
};

// The input steps of drags: press on the source, move there with the button down,
// release over the target.
std::vector<fake::InputStep> DragSteps(const std::vector<CellDrag>& drags);

// The 81 cells of a board, a row a line, for the failure messages.
std::string BoardLines(const std::uint8_t board[81], bool hex);

// What the run asks of the solvers beyond playing well.
struct PlayOptions {
    bool failComet = false;  // そらてんびん: flee from the comet to the wrong side
    // Classes 3 and 4: fail every attempt, until the points are used up.
    bool failOnPurpose = false;
};

// A class's solver. frame: the runner's statics, read-only. next: the input of the next
// gestures, worked out from the runner's state after the frame just played; empty when
// there is nothing to do now (a question being drawn, a judgement or a clear under way).
// describe: the board and what the solver sees, for a failure message.
struct ClassSolver {
    const RunnerFrame& (*frame)();
    std::vector<fake::InputStep> (*next)(const ProgressRecord& record, const PlayOptions& options);
    std::string (*describe)();
};

extern const ClassSolver Class1Solver;
extern const ClassSolver Class2Solver;
extern const ClassSolver Class3Solver;
extern const ClassSolver Class4Solver;

// The classes to play at each level, in order, each to a number of clears at that level.
struct ClassGoal {
    int cls;
    int clears;
};
using LevelPlan = std::array<std::vector<ClassGoal>, 4>;

// The first lines of the six endings.
extern const char* const EndingFirstLines[6];

// One run of the game under the player.
struct PlayRun {
    LevelPlan plan;
    PlayOptions options;
    long maxFrames = 200000;
    // Frames without a new clear, a level change or a give-up before the run fails.
    long stallFrames = 6000;
    // The run ends (with the game quit) on the first frame after which this holds.
    std::function<bool(const PlayRun& run, const ProgressRecord& record)> done;

    // What happened.
    ProgressRecord last{};  // the record after the last frame played
    long frames = 0;
    std::array<long, 5> framesIn{};
    long clears = 0;          // new clear bits over the four classes
    long levelChanges = 0;
    std::array<long, 5> bossWins{};  // by class
    std::array<long, 10> notices{};
    std::set<int> endings;    // 1 to 6, seen during a celebration
    std::vector<std::string> events;  // a line per clear, boss win, level change and notice
    std::string failure;
    bool finished = false;

    // Bookkeeping.
    ProgressRecord loaded{};
    bool started = false;
    SaveWatch saveWatch;
    long scriptSteps = 0;
    long lastProgress = 0;
    long lastMove = 0;  // the last frame on which a solver had a move
    int lastNotice = NoticeNone;
    std::uint32_t lastLevel = 0;
    std::array<std::uint16_t, 4> lastMasks{};
    std::deque<fake::InputStep> hand;

    int AfterScreen(int screen, int result, ProgressRecord& record);
    std::string Summary() const;
    // Gives the game one more input step.
    void Append(const fake::InputStep& step);

private:
    void Check(ProgressRecord& record);
    void Track(int screen, const ProgressRecord& record);
    void Feed(const ProgressRecord& record);
    bool KeyWaitComing(const ProgressRecord& record) const;
    std::vector<fake::InputStep> Decide(const ProgressRecord& record);
    int WantedClass(const ProgressRecord& record) const;
    void Fail(const std::string& what, const ProgressRecord& record);
};

// Ends of runs: after this many level changes; once a forced give-up's notice is over.
std::function<bool(const PlayRun&, const ProgressRecord&)> UntilLevelChanges(long levelChanges);
std::function<bool(const PlayRun&, const ProgressRecord&)> UntilForcedGiveUpShown();

// Runs the main loop with the player until the run is done, failed or out of frames; the
// save file, if any, must already lie in the working folder.
int PlayGame(PlayRun& run);
