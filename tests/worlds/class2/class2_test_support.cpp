/*
 * Reads a class-2 board back from recorded frames, locating values in the 9x9 start layout.
 */
#include "tests/worlds/class2/class2_test_support.h"

BoardCell TemplateCellOf(int value)
{
    for (int i = 0; i < 81; ++i)
        if (CardTemplate[i] == value)
            return {i / 9, i % 9};
    return {-1, -1};
}

std::string FaceAt(const fake::Frame& frame, int row, int col)
{
    std::string face;
    for (const fake::Call& call : frame.calls)
        if (call.kind == fake::CallKind::Text && call.x == 25 + 40 * col && call.y == 105 + 40 * row)
            face = call.text;
    return face;
}

bool Shows(const fake::Frame& frame, const std::string& needle) { return fake::FindText(frame, needle) != nullptr; }
