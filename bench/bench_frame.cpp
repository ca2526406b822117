// What a frame costs on the real platform, with and without a screen full of text, and
// what the waits cost in processor time. Runs on SDL's dummy video driver, so no display
// is needed: build the target `bench_frame` and run it from the build folder.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "frame/platform.h"
#include "platform/sdl/sdl_test_access.h"

namespace {

int pictures[14];

// Sixty lines of the kind of text the game shows, 30 to 40 columns each.
const char* const lines[] = {
    "◆ステージじょうによういされたさまざまな",
    "--かだいをブロックそうさでとくゲームです.",
    "◆きほんそうさは[おす,ずらす,はなす]のみ.",
    "◆せんたくはF1～F4,G,Qキータッチのみです.",
    "だい１ステージ　かべをこえて、おたからをさがせ！",
    "Lv.2[1.1][2.1][3.1][4.1] ポイント:0120",
};

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void DrawFrame(bool withText)
{
    ClearDrawScreen();
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            DrawRotaGraph(41 + 40 * col, 121 + 40 * row, 1.0, 0.0, pictures[(row * 9 + col) % 14], FALSE);
    if (withText)
        for (int i = 0; i < 60; ++i)
            DrawFormatString(8, 12 * i, GetColor(0, 255, 0), "%s", lines[i % 6]);
    ScreenFlip();
}

void FrameWithText(benchmark::State& state)
{
    for (auto _ : state)
        DrawFrame(true);
}
BENCHMARK(FrameWithText)->Unit(benchmark::kMicrosecond);

void FrameWithoutText(benchmark::State& state)
{
    for (auto _ : state)
        DrawFrame(false);
}
BENCHMARK(FrameWithoutText)->Unit(benchmark::kMicrosecond);

// Processor time over wall time during the wait, as a percentage of one core.
void ReportCpu(benchmark::State& state, double cpu, double wall)
{
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["wall_s"] = wall;
}

void WaitTimer2s(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds();
        WaitTimer(2000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ReportCpu(state, CpuSeconds() - cpu, wall);
    }
}
BENCHMARK(WaitTimer2s)->Iterations(1)->Unit(benchmark::kMillisecond);

void WaitKey2s(benchmark::State& state)
{
    for (auto _ : state) {
        // A key press arrives after two seconds, as from the keyboard.
        std::thread player([] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            SDL_Event press{};
            press.type = SDL_KEYDOWN;
            press.key.keysym.scancode = SDL_SCANCODE_SPACE;
            SDL_PushEvent(&press);
        });
        const auto start = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds();
        WaitKey();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ReportCpu(state, CpuSeconds() - cpu, wall);
        player.join();
    }
}
BENCHMARK(WaitKey2s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (DxLib_Init() != 0)
        return 1;
    sdl_test::SetFramePacing(false);
    for (int n = 1; n <= 14; ++n) {
        const std::string file = std::string(RUN_DIR) + "/zorvGraph_Box_" + std::to_string(n) + ".png";
        pictures[n - 1] = LoadGraph(file.c_str());
        if (pictures[n - 1] < 1) {
            std::fprintf(stderr, "bench_frame: cannot load %s\n", file.c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DxLib_End();
    return 0;
}
