#include "worlds/stage_runner_frame.h"

namespace {

// The command count lives in cell (1, 4); 0x28 or less means nothing is registered yet,
// and only then does the introduction come back.
constexpr int CommandCountCell = 9 * 1 + 4;
constexpr int NoCommandsCount = 0x28;

bool NoCommandRegistered(RunnerFrame& frame, ProgressRecord&)
{
    return frame.StageBoard[CommandCountCell] <= NoCommandsCount;
}

const RunnerClass Class4 = {.k = 4, .introAllowed = NoCommandRegistered};

}  // namespace

int Class4StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode)
{
    static RunnerFrame frame;
    return StageRunnerFrame(frame, Class4, record, resources, step, mode);
}
