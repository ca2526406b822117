#include "worlds/stage_runner_frame.h"

#include "frame/platform.h"
#include "frame/signals.h"

namespace {

struct Class3State {
    // The tile bonus; it survives a restart only through a manual save (F3).
    int BonusFlag;
};

Class3State& State()
{
    static Class3State state;
    return state;
}

void DropBonus(ProgressRecord& record)
{
    State().BonusFlag = 0;
    record.packedState = WithPackedField(record.packedState, 3, 0);
}

void FirstCall(RunnerFrame&, ProgressRecord& record, ScreenResources&)
{
    State().BonusFlag = PackedField(record.packedState, 3);
}

void ClearExtras(RunnerFrame&, ProgressRecord& record, int) { DropBonus(record); }

void ExitExtras(RunnerFrame&, ProgressRecord& record, int result)
{
    if (result == RunnerFailed || result == RunnerForcedGiveUp) {
        DropBonus(record);
    } else if (result == RunnerClassKey && KeyHeld(KEY_INPUT_F3) && !KeyHeld(KEY_INPUT_F1) &&
               !KeyHeld(KEY_INPUT_F2)) {
        record.packedState = WithPackedField(record.packedState, 3, State().BonusFlag);
    }
}

const RunnerClass Class3 = {
    .k = 3, .firstCall = FirstCall, .clearExtras = ClearExtras, .exitExtras = ExitExtras};

}  // namespace

int Class3StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    static RunnerFrame frame;
    return StageRunnerFrame(frame, Class3, record, resources, step, mode);
}
