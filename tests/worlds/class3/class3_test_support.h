// Playing たいるinたいる frame by frame on the test platform, as its class screen calls the
// runner: a press on the start tile, a drag over cells with the button down, a release.
#pragma once

#include <initializer_list>
#include <string>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/board_symmetry.h"
#include "worlds/stage_runners.h"

constexpr BoardCell StartCell = {4, 4};
constexpr BoardCell TemplateTreasure = {3, 6};
// Picture n has handle 100 + n.
constexpr int Picture(int n) { return 100 + n; }

class Class3Test : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        NewProgress(record);
        record.currentClass = 3;
        // Class 3 was cleared once at Lv.4: no introduction.
        record.resultBytes[4 * 2 + 3] = 0x01;
        resources = {114, 101, 103, 102, 112, 113, 111, 110, 109, 108, 107, 106, 105, 104};
    }

    int Run(std::uint16_t step, const fake::InputStep& input = fake::Idle(), std::uint16_t mode = ModeClassUp)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class3StageRunner(record, resources, step, mode);
    }
    // A frame that waits for the player's key: the press follows the frame's own input.
    int RunWithKeyPress(std::uint16_t step)
    {
        fake::Append(fake::Idle());
        fake::Append(fake::Keys({0x39}));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class3StageRunner(record, resources, step, ModeClassUp);
    }
    // A new stage, as the class screen asks for one, and its first frame.
    void Lay(std::uint16_t step)
    {
        record.reloadFlag[2] = ReloadNewStage;
        ASSERT_EQ(Run(step), RunnerContinue);
        ASSERT_EQ(Run(step), RunnerContinue);
    }
    // The button down over each cell in turn, one frame each; the last frame's result.
    int Hold(std::uint16_t step, std::initializer_list<BoardCell> cells)
    {
        int result = RunnerContinue;
        for (const BoardCell& cell : cells) result = Run(step, fake::OnCell(cell.row, cell.col, true));
        return result;
    }
    int Release(std::uint16_t step, BoardCell at) { return Run(step, fake::OnCell(at.row, at.col, false)); }
    // Frames until the runner hands something up (at most limit).
    int RunUntilResult(std::uint16_t step, int& frames, int limit = 400)
    {
        int result = RunnerContinue;
        for (frames = 0; result == RunnerContinue && frames < limit; ++frames) result = Run(step);
        return result;
    }
    // The board as the exit block writes it: Q leaves and writes it back.
    BoardCell TreasureOnBoard()
    {
        Run(2, fake::Keys({KEY_INPUT_Q}));
        for (int i = 0; i < 81; ++i)
            if (record.boardBytes[i] == 0x19) return {i / 9, i % 9};
        return {-1, -1};
    }

    const fake::Frame& Last() const { return fake::Frames().back(); }
    bool Shows(const std::string& text) const { return fake::FindText(Last(), text) != nullptr; }
    // The last text drawn with its top left at (x, y), "" when none.
    static std::string TextAt(const fake::Frame& frame, int x, int y)
    {
        std::string text;
        for (const fake::Call& call : frame.calls)
            if (call.kind == fake::CallKind::Text && call.x == x && call.y == y) text = call.text;
        return text;
    }
    // The text on a cell's face, as a turned tile or the start tile shows it.
    static std::string FaceText(const fake::Frame& frame, int row, int col)
    {
        return TextAt(frame, 23 + 40 * col, 106 + 40 * row);
    }
    static bool PictureAt(const fake::Frame& frame, int row, int col, int handle)
    {
        for (const fake::Call& call : frame.calls)
            if (call.kind == fake::CallKind::Graph && call.handle == handle && call.x == 41 + 40 * col &&
                call.y == 121 + 40 * row)
                return true;
        return false;
    }
    static bool LineTo(const fake::Frame& frame, int x1, int y1, int x2, int y2, int color)
    {
        for (const fake::Call& call : frame.calls)
            if (call.kind == fake::CallKind::Line && call.x == x1 && call.y == y1 && call.x2 == x2 &&
                call.y2 == y2 && call.color == color)
                return true;
        return false;
    }
    int Fails() const { return PackedField(record.packedFails, 3); }

    ProgressRecord record{};
    ScreenResources resources{};
};
