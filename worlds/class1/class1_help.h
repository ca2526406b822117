// The practice class's own explanations: the help block of each sub-game in the right
// column, and at the bottom left the start-point lines, the scoring lines of the level and
// the advice pair of the sub-game.
#pragma once

#include <cstdint>

// What the texts are chosen by.
struct Class1HelpFacts {
    int kind;              // the sub-game, 0 to 5 (any other value: see each function)
    int level;             // 0 to 3
    std::uint16_t step;    // the runner's step argument
    int clearCount;        // clears of class 1 at this level, as the class screen counts them
    bool classHasClears;   // class 1 has a clear at some level (its Result bytes)
    int startPoints;
    int answeredRight;     // a right answer was given since the last clear
    bool introRunning;
    bool celebrationRunning;
};

// Right column, on every frame without a clear record; a kind outside 0 to 5 shows kind 0's.
void DrawClass1HelpBlock(const Class1HelpFacts& facts);
// Bottom left, before the step texts: the boss lines, or the start-point lines while class 1
// has no clear at this level. Nothing during the introduction or a celebration.
void DrawClass1StepZeroLines(const Class1HelpFacts& facts);
// Bottom left: what a right answer gains and a wrong one costs at this level.
void DrawClass1ScoringLines(const Class1HelpFacts& facts);
// Bottom left: the advice pair of the sub-game, before and after the first right answer.
void DrawClass1AdviceLines(const Class1HelpFacts& facts);
