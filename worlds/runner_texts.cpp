// Texts shared by the four stage runners. Being filled in: for now they draw nothing.
#include "worlds/runner_texts.h"

void RunnerHud(const ProgressRecord&, int, std::uint16_t, std::uint16_t) {}
void RightColumn(const ProgressRecord&, int, const int[4][4]) {}
bool StepTextsDue(std::uint16_t, int, int, int, bool) { return false; }
void StepTexts(int, int) {}
int IntroDisplay(const ProgressRecord&, const ScreenResources&, int, int&, int, int, bool) { return IntroGoesOn; }
void Class4Whispers(std::uint16_t, bool, int, int) {}
void ClearRecordTexts(int, int, int) {}
void ClearLine(int, int, int) {}
void FirstClearStory(int) {}
void ClosingLines() {}
void CelebrationTexts(const ProgressRecord&, int, const int[4][4], int) {}
bool ChallengeTicketWon(const ProgressRecord&, int) { return false; }
int ChooseEnding(const int[4][4], std::uint16_t, std::uint32_t) { return EndingLevel1; }
void EndingTexts(int) {}
