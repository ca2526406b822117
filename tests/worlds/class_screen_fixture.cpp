/*
 * Sets up each class-screen test and runs it frame by frame. SetUp must run first: it puts
 * ScriptedRunner into every class profile, scripts key presses and starts a new record. Frame then
 * stores the runner's result in NextResult, holds the given keys and calls the current class's
 * screen once. ScriptedRunner logs each call into RunnerCalls, so saved and runnerRan describe
 * only that one frame.
 */
#include "tests/worlds/class_screen_fixture.h"

#include <bit>
#include <filesystem>

namespace class_screen_test {

std::vector<RunnerCall> RunnerCalls;

namespace {

int NextResult = RunnerContinue;

int ScriptedRunner(ProgressRecord& record, ScreenResources&, std::uint16_t step, std::uint16_t mode)
{
    RunnerCalls.push_back({record.currentClass, step, mode});
    return NextResult;
}

}  // namespace

void ClassScreenTest::SetUp()
{
    GameTest::SetUp();
    for (ClassProfile& profile : ClassProfiles)
        profile.runner = ScriptedRunner;
    RunnerCalls.clear();
    // Every wait for a key finds one: the space bar goes down every other step.
    std::vector<fake::InputStep> script;
    // 2000 pairs give 4000 input steps, so a test can wait on keys many times before the script
    // runs out.
    for (int i = 0; i < 2000; ++i) {
        script.push_back(fake::Idle());
        script.push_back(fake::Keys({KEY_INPUT_SPACE}));
    }
    fake::Reset(script);
    NewProgress(record);
}

int ClassScreenTest::Frame(int result, std::vector<int> keys)
{
    static const ScreenFunction screens[4] = {Class1Screen, Class2Screen, Class3Screen, Class4Screen};
    NextResult = result;
    // Removing any old file first means saved below is true only if this frame wrote the file.
    if (std::filesystem::is_regular_file(SaveFileName))
        std::filesystem::remove(SaveFileName);
    for (int& held : KeyHoldFrames)
        held = 0;
    for (int key : keys)
        KeyHoldFrames[key] = 1;
    const std::size_t callsBefore = RunnerCalls.size();
    fake::BeginFrame();
    // Indexed by currentClass - 1, so currentClass must be 1 to 4 here.
    const int screenResult = screens[record.currentClass - 1](record, resources);
    saved = std::filesystem::is_regular_file(SaveFileName);
    runnerRan = RunnerCalls.size() > callsBefore;
    return screenResult;
}

void ClassScreenTest::Place(int cls, int step, int mask)
{
    const int i = cls - 1;
    record.classStep[i] = static_cast<std::uint16_t>(step);
    // For example, step 4 gives ModeShortcut, and a mask of 0x07 below gives a count of 3.
    record.challengeMode[i] = step >= 3 ? ModeShortcut : ModeClassUp;
    if (step >= StepBoss)
        record.challengeMode[i] = ModeLevelBoss;
    record.clearMask[i] = static_cast<std::uint16_t>(mask);
    record.clearCount[i] = static_cast<std::uint16_t>(std::popcount(static_cast<unsigned>(mask)));
}

int ClassScreenTest::Waits() const { return fake::CountCalls(LastFrame(), fake::CallKind::WaitTimer); }

const fake::Frame& ClassScreenTest::LastFrame() const { return fake::Frames().back(); }

int ClassScreenTest::SavedDecimal(int offset, int width) const
{
    return std::stoi(ReadWholeFile(SaveFileName).substr(offset, width), nullptr, 10);
}

int ClassScreenTest::SavedHex(int offset, int width) const
{
    return std::stoi(ReadWholeFile(SaveFileName).substr(offset, width), nullptr, 16);
}

}  // namespace class_screen_test
