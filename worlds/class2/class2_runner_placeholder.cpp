// Until the class's own puzzle is in, its runner is the bare skeleton: an empty board with
// the keys, the introduction and the result protocol.
#include "worlds/stage_runner_frame.h"

int Class2StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    static RunnerFrame frame;
    static const RunnerClass placeholder = {.k = 2};
    return StageRunnerFrame(frame, placeholder, record, resources, step, mode);
}
