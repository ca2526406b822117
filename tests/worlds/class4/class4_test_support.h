// Driving the class-4 runner as a player would: frames of pointer, button and keys, drags
// from cell to cell, and the board read back from the record when the runner is left.
#pragma once

#include <string>

#include "frame/progress.h"
#include "frame/screens.h"
#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/board_symmetry.h"
#include "worlds/stage_runners.h"

constexpr int AnyKey = 0x39;  // space

// Picture handles of the fixture: each picture's own number.
constexpr int PlateHandle = 13;

class Class4Test : public GameTest {
protected:
    void SetUp() override;

    // One frame of the runner with this input.
    int Run(const fake::InputStep& input);
    // A frame whose runner waits for a key: the key follows the frame's own input.
    int RunWithKey(const fake::InputStep& input, int key = AnyKey);
    // A new stage, as the class screen asks for one, and its first frame of play.
    void StartStage();
    // Press on one cell, move to another with the button held, release there.
    void Drag(BoardCell from, BoardCell to);
    // The list item of command code dragged onto the registration button.
    void Register(int code);
    // おわり dragged onto the registration button.
    void Compile();
    // Leaves the runner with Q and gives the board it wrote into the record; the next
    // call plays on.
    const std::uint8_t* BoardAfterLeaving();

    const fake::Frame& Last() const { return fake::Frames().back(); }
    bool Shows(const std::string& needle) const { return fake::FindText(Last(), needle) != nullptr; }
    // A text drawn exactly so at (x, y) in the last frame.
    bool ShowsAt(int x, int y, const std::string& text) const;
    int WaitKeys() const { return fake::CountCalls(Last(), fake::CallKind::WaitKey); }
    // The picture drawn centred on cell (row, col) in the last frame, 0 when none.
    int PictureOn(int row, int col) const;
    bool BottomLeftLinesShown() const;

    ProgressRecord record{};
    ScreenResources resources{};
    std::uint16_t step = 1;
    std::uint16_t mode = ModeNone;
};

// The cell of the list item of command code, where a press picks it up.
BoardCell ItemCellOf(int code);
