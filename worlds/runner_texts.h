// The texts every stage runner draws around its board: the header, the right column's
// top line and key list, the step texts, the introduction, and the texts of a clear
// (clear line, first-clear story, closing lines, verdict, boss line and endings).
//
// The runner passes in everything they read; none of them reaches into a runner's
// statics. k is the class number 1 to 4; clearTable is the runner's 4 x 4 copy of the
// Result bytes, [class - 1][level].
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"

// Length of the introduction, in frames.
constexpr int IntroFrames = 600;

// Header lines at the top left, every frame.
void RunnerHud(const ProgressRecord& record, int k, std::uint16_t step, std::uint16_t mode);

// Right column: the best standing at the top (class 1 also its Result digits) and the key
// list, on every frame that shows the class's help.
void RightColumn(const ProgressRecord& record, int k, const int clearTable[4][4]);

// Whether the step texts are due this frame. classQuiet is the class's own condition:
// class 1 no right answer since the last clear, class 2 no card on an escape cell and no
// comet alarm, classes 3 and 4 no press in progress.
bool StepTextsDue(std::uint16_t step, int timedFrames, int clearCelebration, int clearCount,
                  bool classQuiet);
// The step texts of class k for its clearCount (4 and above draw the same); nothing for a
// clearCount of 0. Class 2 draws its worked example after them itself.
void StepTexts(int k, int clearCount);

// What IntroDisplay tells the frame.
constexpr int IntroGoesOn = 0;
constexpr int IntroLeftByKey = 1;  // an exit key is held: frames is 0, run the exit block now

// The introduction, on a frame on which it runs. frames is TimedMessage.frames after this
// frame's decrease; it comes back as 600 when the introduction starts over and as 0 when
// an exit key ends it. row and col are TimedMessage's cell (classes 3 and 4 mark it).
// class2AtStart: class 2's position is [0, 0] (pass true in the other classes).
int IntroDisplay(const ProgressRecord& record, const ScreenResources& resources, int k,
                 int& frames, int row, int col, bool class2AtStart);

// Class 4's whispered lines over its board, on a frame that shows the class's help, before
// that help. phaseCounter is the class-4 frame counter after this frame's step.
void Class4Whispers(std::uint16_t step, bool introRunning, int clearCelebration, int phaseCounter);

// The clear record's texts, on every frame of it: the clear line with n (the set bits of
// the clear mask), the first-clear story of classes 2 to 4 when n is 1, and the closing
// lines on the celebration's last frame (clearCelebration 1, before its decrease).
void ClearRecordTexts(int k, int n, int clearCelebration);
void ClearLine(int k, int n, int clearCelebration);
void FirstClearStory(int k);
void ClosingLines();

// The celebration's texts with v, the countdown after this frame's decrease: the boss line
// and ending after a boss stage, else the verdict. Classes 3 and 4 draw their decoration
// of the cleared cell before calling this.
void CelebrationTexts(const ProgressRecord& record, int k, const int clearTable[4][4], int v);

// The verdict reads the stored steps: true when the player has won a challenge ticket.
bool ChallengeTicketWon(const ProgressRecord& record, int k);

// Endings E1 to E6.
constexpr int EndingAllCleared = 1;
constexpr int EndingHighestReached = 2;
constexpr int EndingLevel2 = 3;
constexpr int EndingLevel3 = 4;
constexpr int EndingLevel4 = 5;
constexpr int EndingLevel1 = 6;
int ChooseEnding(const int clearTable[4][4], std::uint16_t highest, std::uint32_t level);
void EndingTexts(int ending);
