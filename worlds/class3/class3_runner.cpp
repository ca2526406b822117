#include "worlds/stage_runner_frame.h"

namespace {
const RunnerClass Class3 = {.k = 3};
}

int Class3StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    static RunnerFrame frame;
    return StageRunnerFrame(frame, Class3, record, resources, step, mode);
}
