// The class screens driven frame by frame with a scripted stage runner in every profile,
// so each reaction to a runner result can be shown without any puzzle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/class_screen.h"

namespace class_screen_test {

constexpr int KEY_INPUT_SPACE = 0x39;

struct RunnerCall {
    int cls;
    int step;
    int mode;
};

class ClassScreenTest : public GameTest {
protected:
    void SetUp() override;

    // One frame of the screen that currentClass names: the runner hands up `result`, and
    // `keys` are held as the main loop read them before the frame.
    int Frame(int result = RunnerContinue, std::vector<int> keys = {});
    // Class cls at step with the mode of that step and its mask; the count follows the mask.
    void Place(int cls, int step, int mask);

    // The WaitTimer calls of the last frame, and the texts it drew.
    int Waits() const;
    const fake::Frame& LastFrame() const;
    // A field of the save file as written, read as decimal or hexadecimal.
    int SavedDecimal(int offset, int width = 4) const;
    int SavedHex(int offset, int width = 4) const;

    ProgressRecord record{};
    ScreenResources resources{};
    bool saved = false;      // the last frame wrote the save file
    bool runnerRan = false;  // the last frame called the runner
};

// The calls the scripted runner saw, in order.
extern std::vector<RunnerCall> RunnerCalls;

// Save-file offsets of the fields the tests look at.
constexpr int StepField(int cls) { return 4 * (cls - 1); }
constexpr int ModeField(int cls) { return 16 + 4 * (cls - 1); }
constexpr int CurrentClassField = 40;
constexpr int LevelField = 64;
constexpr int CountField(int cls) { return 96 + 4 * (cls - 1); }

}  // namespace class_screen_test
