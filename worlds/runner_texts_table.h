// What the runner text tables share: their columns, colours and line record.
#pragma once

#include <span>

#include "frame/platform.h"

// Bottom-left texts stand at x = 30, right-column texts at x = 390.
constexpr int TextLeftX = 30;
constexpr int TextRightX = 390;

inline bool IsClassNumber(int k) { return k >= 1 && k <= 4; }

enum class Ink { White, Green, Yellow, Pink, Red };

inline int InkColor(Ink ink)
{
    switch (ink) {
    case Ink::Green:
        return GetColor(0, 255, 0);
    case Ink::Yellow:
        return GetColor(255, 242, 0);
    case Ink::Pink:
        return GetColor(255, 130, 170);
    case Ink::Red:
        return GetColor(255, 0, 0);
    case Ink::White:
        break;
    }
    return GetColor(255, 255, 255);
}

// One line of a text table: where it stands, its colour and its text.
struct TextLine {
    int y;
    Ink ink;
    const char* text;
};

// A table drawn as it stands: in the right column, at the bottom left behind "## ", or at
// the bottom left as plain text.
inline void DrawRightLines(std::span<const TextLine> lines)
{
    for (const TextLine& line : lines)
        DrawFormatString(TextRightX, line.y, InkColor(line.ink), "%s", line.text);
}
inline void DrawLowerLeftLines(std::span<const TextLine> lines)
{
    for (const TextLine& line : lines)
        DrawFormatString(TextLeftX, line.y, InkColor(line.ink), "## %s", line.text);
}
inline void DrawLeftPlainLines(std::span<const TextLine> lines)
{
    for (const TextLine& line : lines)
        DrawFormatString(TextLeftX, line.y, InkColor(line.ink), "%s", line.text);
}
