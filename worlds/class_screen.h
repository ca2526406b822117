// The four class screens: one routine, run with the profile of its class. Each frame the
// screen either shows a pending notice or calls its stage runner once and acts on what
// the runner hands up: steps, boss challenge, class moves, level up, give-up, saving.
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/stage_runners.h"

// All that differs between the four class screens.
struct ClassProfile {
    int classNumber;              // 1 to 4
    const char* title;            // the window title while the class is played
    StageRunner runner;
    std::uint16_t highestDigit;   // the class digit of Highest, 0x10 × class
    bool bossWonBitCounts;        // BossWonBit alone makes a mask a new clear
    bool takesRunnerFailed;       // RunnerFailed is saved at once
    bool saveFailedEndsProgram;   // RunnerSaveFailed ends the program (else 99 is a mask)
    bool resetClearsClass1Count;  // the give-up zeroes class 1's count itself
};

// Indexed by class − 1. Not const, so that a test can put a scripted runner in.
extern ClassProfile ClassProfiles[4];

// The other class with the highest step (ties to the higher class number); the class
// a fourth clear moves the player on to.
int BestClass(const ProgressRecord& record, int ownClass);

// Whether a new clear opens the boss challenge: all four classes at step 3 or more, or
// exactly two at step 5 or more. The own class counts with its working step.
bool BossChallengeOpens(const ProgressRecord& record, int ownClass, std::uint16_t ownStep);
