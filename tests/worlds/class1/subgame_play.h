// Playing the practice class on the test platform: one runner call per frame, drags from
// cell to cell, the pictures drawn on a cell, and clock seconds that draw a wanted question.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/stage_runners.h"

class SubGamePlay : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        NewProgress(record);
        record.currentClass = 1;
        // Picture n has handle n, so a drawn handle names its picture.
        resources = ScreenResources{14, 1, 3, 2, 12, 13, 11, 10, 9, 8, 7, 6, 5, 4};
    }

    // The stage of the sub-game after `previousKind` (step 0 rotates it on), drawing its
    // first question at clock second `second`.
    void StartStage(int previousKind, int second)
    {
        record.packedState = WithPackedField(record.packedState, 1, previousKind);
        StartClockAt(second);
        ASSERT_EQ(Play(fake::Idle(), StepNew), RunnerContinue);
    }

    void StartClockAt(int second) { fake::SetStartDate(DATEDATA{2026, 12, 14, 6, second / 60, second % 60}); }

    // One frame with this input; returns the runner's result.
    int Play(const fake::InputStep& input, std::uint16_t step = 1)
    {
        fake::Append(input);
        fake::BeginFrame();
        const int result = Class1StageRunner(record, resources, step, ModeNone);
        RefreshKeyHoldFrames();
        return result;
    }

    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Play(fake::Idle());
    }

    // Press on one cell, carry the piece to another and let go there: three frames.
    void Drag(int fromRow, int fromCol, int toRow, int toCol)
    {
        Play(fake::OnCell(fromRow, fromCol, true));
        Play(fake::OnCell(toRow, toCol, true));
        Play(fake::OnCell(toRow, toCol, false));
    }

    const fake::Frame& Last() const { return fake::Frames().back(); }

    // Picture handles drawn centred on the cell in the last frame, in order.
    std::vector<int> PicturesOn(int row, int col) const
    {
        std::vector<int> handles;
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Graph && call.x == 41 + 40 * col && call.y == 121 + 40 * row)
                handles.push_back(call.handle);
        return handles;
    }

    bool TextAt(const char* text, int x, int y) const
    {
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Text && call.text == text && call.x == x && call.y == y)
                return true;
        return false;
    }

    // The points the score display shows in the last frame.
    std::string ScoreShown() const
    {
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Text && call.x == 185 && call.y == 265)
                return call.text;
        return "";
    }

    // What a draw seeded from this clock second gives.
    static int QuestionOfSecond(int second)
    {
        SRand(second);
        return GetRand(255);
    }

    // The first clock second (of the hour) whose draw satisfies `wanted`.
    static int SecondDrawing(const std::function<bool(int q)>& wanted)
    {
        for (int second = 0; second < 3600; ++second)
            if (wanted(QuestionOfSecond(second)))
                return second;
        ADD_FAILURE() << "no clock second draws such a question";
        return 0;
    }

    ProgressRecord record{};
    ScreenResources resources{};
};
