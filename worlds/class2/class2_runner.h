// A read-only look at the statics of そらてんびん's runner, for the tests that play the
// game through.
#pragma once

#include "worlds/card_board.h"
#include "worlds/stage_runner_frame.h"

struct Class2RunnerView {
    const RunnerFrame& frame;
    CardPosition position;  // of the last evaluation
    bool cometShown;
    CardPosition cometStart;
    int exchangeMoves;
};

Class2RunnerView CurrentClass2Runner();
