// Playing the practice class frame by frame on the test platform, as the class screen
// would call its runner.
#pragma once

#include <cstdio>
#include <string>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/stage_runners.h"

class Class1Test : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        NewProgress(record);
        record.currentClass = 1;
        // Picture n gets handle 100 + n, so a drawn picture tells which it is.
        resources = {114, 101, 103, 102, 112, 113, 111, 110, 109, 108, 107, 106, 105, 104};
    }

    // One frame with this input (pointer, button, keys).
    int Run(std::uint16_t step, const fake::InputStep& input = fake::Idle(), std::uint16_t mode = ModeClassUp)
    {
        fake::Append(input);
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class1StageRunner(record, resources, step, mode);
    }

    // A frame that waits for the player's key: the press follows the frame's own input.
    int RunWithKeyPress(std::uint16_t step, std::uint16_t mode = ModeClassUp)
    {
        fake::Append(fake::Idle());
        fake::Append(fake::Mouse(0, 0, MOUSE_INPUT_LEFT));
        fake::BeginFrame();
        RefreshKeyHoldFrames();
        return Class1StageRunner(record, resources, step, mode);
    }

    // Press on one cell, drag to another and release there.
    void Drag(int fromRow, int fromCol, int toRow, int toCol, std::uint16_t step)
    {
        Run(step, fake::OnCell(fromRow, fromCol, true));
        Run(step, fake::OnCell(toRow, toCol, true));
        Run(step, fake::OnCell(toRow, toCol, false));
    }

    const fake::Frame& Last() { return fake::Frames().back(); }

    bool Shows(const std::string& text) { return fake::FindText(Last(), text) != nullptr; }

    // The points shown beside the score plate, or -1 when none are shown.
    int ShownPoints()
    {
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Text && call.x == 185 && call.y == 265) return std::stoi(call.text);
        return -1;
    }

    // The record as the save file holds it.
    ProgressRecord Saved()
    {
        ProgressRecord saved{};
        std::FILE* file = std::fopen(SaveFileName, "r");
        EXPECT_NE(file, nullptr);
        if (file) {
            ReadProgress(file, saved);
            std::fclose(file);
        }
        return saved;
    }

    ProgressRecord record{};
    ScreenResources resources{};
};
