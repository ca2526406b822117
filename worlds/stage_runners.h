// The four stage runners: one call per frame from their class screen.
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"

// What a runner hands up to its class screen: a clear mask 1 to 255 (class 2 may add
// BossWonBit), or one of these codes.
constexpr int RunnerContinue = 0;
constexpr int RunnerQuit = -1;
constexpr int RunnerGiveUp = -2;
constexpr int RunnerClassKey = -3;
constexpr int RunnerFailed = -4;
constexpr int RunnerForcedGiveUp = -5;
constexpr int RunnerSaveFailed = 99;
constexpr int BossWonBit = 0x10000;

using StageRunner = int (*)(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                            std::uint16_t mode);

int Class1StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode);
int Class2StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode);
int Class3StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode);
int Class4StageRunner(ProgressRecord& record, ScreenResources& resources, std::uint16_t step,
                      std::uint16_t mode);
