// The screen table: the start screen and the four class screens.
#pragma once

#include "frame/progress.h"

// The 14 picture handles, in the order the game keeps them.
struct ScreenResources {
    int graphBox14;
    int graphBox1;
    int graphBox3;
    int graphBox2;
    int graphBox12;
    int graphBox13;
    int graphBox11;
    int graphBox10;
    int graphBox9;
    int graphBox8;
    int graphBox7;
    int graphBox6;
    int graphBox5;
    int graphBox4;
};

// A screen draws one frame and returns ScreenContinue or ScreenQuit; it names the next
// screen through currentClass alone.
using ScreenFunction = int (*)(ProgressRecord& record, ScreenResources& resources);

int StartScreen(ProgressRecord& record, ScreenResources& resources);
int Class1Screen(ProgressRecord& record, ScreenResources& resources);
int Class2Screen(ProgressRecord& record, ScreenResources& resources);
int Class3Screen(ProgressRecord& record, ScreenResources& resources);
int Class4Screen(ProgressRecord& record, ScreenResources& resources);

// Indexed by the screen number, which is the class number (0 the start screen). Not
// const, so a test can put a screen of its own in a slot.
extern ScreenFunction ScreenTable[5];

// Sets up the platform, runs one frame per pass and returns 0 (window closed or
// ScreenQuit) or -1 (the platform did not start, a screen went wrong, or the record
// names no screen). The platform is shut down on every way out once it has started.
int MainLoop();
