// Helpers for the tests that run the whole main loop on the test platform.
#pragma once

#include <vector>

#include "frame/screens.h"
#include "platform/fake/fake_platform.h"

// The frames of the main loop, in order: those that begin with a clear of the screen
// (the title set before the loop lands in a recorded frame of its own).
inline std::vector<const fake::Frame*> LoopFrames()
{
    std::vector<const fake::Frame*> frames;
    for (const fake::Frame& frame : fake::Frames())
        if (!frame.calls.empty() && frame.calls.front().kind == fake::CallKind::Clear)
            frames.push_back(&frame);
    return frames;
}
