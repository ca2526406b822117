// The texts of the class screens: the notices and the give-up lecture.
#pragma once

struct NoticeText {
    int code;
    const char* line1;
    const char* line2;
    const char* prompt;
    bool red;        // else green
    bool setsTitle;  // the showing screen sets its window title first
};

extern const NoticeText NoticeTexts[7];

// The give-up lecture: a red warning, then one block of three green lines.
extern const char* const LectureWarning;
extern const char* const LectureBlocks[3][3];
// The advice after the first advice line (which shows Highest), one line each.
constexpr int LectureAdviceLines = 10;
extern const char* const LectureAdvice[LectureAdviceLines];
// From y 230 one line every 20 pixels; the prompt below them stands at y 470.
static_assert(LectureAdviceLines <= 11);
