// Class-4 play on a hand-built board: a line of pieces laid under a ring transform, a
// compiled program, and frames stepped the way the runner steps them (the clock, the
// board pass cell by cell, then the phase change and the merge).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/progress.h"
#include "frame/screens.h"
#include "tests/test_support.h"
#include "worlds/board_symmetry.h"
#include "worlds/stage_runner_frame.h"

constexpr int MarkerHandle = 41;
constexpr int RobotHandle = 42;

// Cell i of the line (0 the goal end, 8 the cross end) under ring transform k (0 none).
BoardCell LineCellOf(int k, int i);
// The robot's value without armour under transform k: facing the goal end.
int RobotFacingOf(int k);

class Class4PlayTest : public GameTest {
protected:
    void SetUp() override;

    // The line from the goal end to the cross end, one letter a cell: G goal, X cross,
    // y and h the opponents, R the robot, Y and H the robot in [や] and [ひ] armour,
    // M the monument, . empty (? anything else). The rest of the board is empty.
    void Lay(int k, const std::string& line);
    std::string Line() const;
    // The cell of line index i under the transform laid last.
    BoardCell At(int i) const { return LineCellOf(transform, i); }

    // The program as the compile leaves it: the commands, then おわり.
    void Compile(const std::vector<int>& commands);
    // A new attempt on a fresh line: what the runner's failure exit, clear record and stage
    // start leave behind, then the line and the program.
    void Fresh(int k, const std::string& line, const std::vector<int>& program);

    // One frame of play; the cells after a failure or the goal are skipped, as the
    // runner skips them (its last cell is still visited).
    void Frame();
    // The board pass and what follows it, without the clock.
    void Pass();
    // Frames until done() holds after one; the number of frames (fails past the cap).
    int RunUntil(const std::function<bool()>& done, int cap = 400);
    // Until the robot has taken a half, or the opponents have had their pass.
    int RunHalf();
    int RunOpponents();

    bool Failed(int reason, BoardCell marked) const;

    RunnerFrame frame{};
    ProgressRecord record{};
    ScreenResources resources{};
    int transform = 0;
};
