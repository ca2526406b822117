// A read-only look at the statics of たいるinたいる's runner, for the tests that play the
// game through.
#pragma once

#include "worlds/board_symmetry.h"
#include "worlds/stage_runner_frame.h"

struct Class3RunnerView {
    const RunnerFrame& frame;
    int symmetryNumber;  // 0 until the first hover of a stage from step 2 turns the board
    BoardCell bossPosition;
    bool tileHeld;
};

Class3RunnerView CurrentClass3Runner();
