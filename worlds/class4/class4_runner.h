// A read-only look at the frame statics of しょうめんとっぱぁ's runner, for the tests that
// play the game through (the ring and the program have their own accessors).
#pragma once

#include "worlds/stage_runner_frame.h"

const RunnerFrame& Class4RunnerFrame();
