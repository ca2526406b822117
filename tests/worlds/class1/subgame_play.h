// Playing one sub-game of the practice class: its stage started at a chosen clock second,
// the pictures on a cell and the texts at their places.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/worlds/class1/class1_test_support.h"

class SubGamePlay : public Class1Test {
protected:
    // The stage of the sub-game after `previousKind` (step 0 rotates it on); its first
    // question is drawn at clock second `second` on the next frame.
    void StartStage(int previousKind, int second)
    {
        record.packedState = WithPackedField(record.packedState, 1, previousKind);
        StartClockAt(second);
        ASSERT_EQ(Run(StepNew), RunnerContinue);
    }

    static void StartClockAt(int second) { fake::SetStartDate(DATEDATA{2026, 12, 14, 6, second / 60, second % 60}); }

    int Play(const fake::InputStep& input) { return Run(1, input); }

    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Play(fake::Idle());
    }

    void Drag(int fromRow, int fromCol, int toRow, int toCol) { Class1Test::Drag(fromRow, fromCol, toRow, toCol, 1); }

    // Picture numbers (1 to 14) drawn centred on the cell in the last frame, in order.
    std::vector<int> PicturesOn(int row, int col)
    {
        std::vector<int> pictures;
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Graph && call.x == 41 + 40 * col && call.y == 121 + 40 * row)
                pictures.push_back(call.handle - 100);
        return pictures;
    }

    bool TextAt(const std::string& text, int x, int y)
    {
        for (const fake::Call& call : Last().calls)
            if (call.kind == fake::CallKind::Text && call.text == text && call.x == x && call.y == y)
                return true;
        return false;
    }

    // What a draw seeded from this clock second gives.
    static int QuestionOfSecond(int second)
    {
        SRand(second);
        return GetRand(255);
    }

    // The first clock second of the hour whose draw satisfies `wanted`.
    static int SecondDrawing(const std::function<bool(int q)>& wanted)
    {
        for (int second = 0; second < 3600; ++second)
            if (wanted(QuestionOfSecond(second)))
                return second;
        ADD_FAILURE() << "no clock second draws such a question";
        return 0;
    }
};
