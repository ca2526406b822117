/*
 * Sets up a 640 by 720 window and then runs one screen per frame, picked from ScreenTable by
 * record.currentClass. Each pass clears the back buffer and calls the current screen. It then
 * takes the next screen from the record, refreshes the key counters and flips the frame. The
 * fourteen pictures are loaded on the first pass and kept for the rest of the run.
 */
#include "frame/platform.h"
#include "frame/screens.h"
#include "frame/signals.h"

ScreenFunction ScreenTable[5] = {StartScreen, Class1Screen, Class2Screen, Class3Screen, Class4Screen};

namespace {

constexpr int MainLoopFailed = -1;
constexpr int ScreenCount = 5;

// Each file goes into the field of its own number by name, because the fields of ScreenResources
// are not declared in file order.
void LoadPictures(ScreenResources& resources)
{
    resources.graphBox1 = LoadGraph("zorvGraph_Box_1.png", FALSE);
    resources.graphBox2 = LoadGraph("zorvGraph_Box_2.png", FALSE);
    resources.graphBox3 = LoadGraph("zorvGraph_Box_3.png", FALSE);
    resources.graphBox4 = LoadGraph("zorvGraph_Box_4.png", FALSE);
    resources.graphBox5 = LoadGraph("zorvGraph_Box_5.png", FALSE);
    resources.graphBox6 = LoadGraph("zorvGraph_Box_6.png", FALSE);
    resources.graphBox7 = LoadGraph("zorvGraph_Box_7.png", FALSE);
    resources.graphBox8 = LoadGraph("zorvGraph_Box_8.png", FALSE);
    resources.graphBox9 = LoadGraph("zorvGraph_Box_9.png", FALSE);
    resources.graphBox10 = LoadGraph("zorvGraph_Box_10.png", FALSE);
    resources.graphBox11 = LoadGraph("zorvGraph_Box_11.png", FALSE);
    resources.graphBox12 = LoadGraph("zorvGraph_Box_12.png", FALSE);
    resources.graphBox13 = LoadGraph("zorvGraph_Box_13.png", FALSE);
    resources.graphBox14 = LoadGraph("zorvGraph_Box_14.png", FALSE);
}

}  // namespace

int MainLoop()
{
    // Zeroed, so that the record holds defined values until the start screen loads it
    // or builds a new one.
    ProgressRecord record{};
    ScreenResources resources{};

    SetOutApplicationLogValidFlag(FALSE);
    ChangeWindowMode(TRUE);
    SetGraphMode(640, 720, 32, 60);
    SetMainWindowText("▼ヌピカタ[Quilbery]");
    if (DxLib_Init() == -1)
        return MainLoopFailed;

    int currentScreen = 0;
    bool picturesLoaded = false;
    while (ProcessMessage() == 0) {
        ClearDrawScreen(nullptr);
        SetDrawScreen(DX_SCREEN_BACK);
        if (!picturesLoaded) {
            LoadPictures(resources);
            picturesLoaded = true;
        }
        // The screen may change currentClass, so the next index is read back from the record after
        // every call.
        const int result = ScreenTable[currentScreen](record, resources);
        currentScreen = record.currentClass;
        // Neither a quit nor an error shows its frame or reads the keys.
        if (result == ScreenQuit) {
            DxLib_End();
            return 0;
        }
        // A loaded record naming class 5 or more, which LoadProgress lets through, ends the game
        // here before ScreenTable is indexed with it.
        if (result != ScreenContinue || currentScreen >= ScreenCount) {
            DxLib_End();
            return MainLoopFailed;
        }
        // The counters are read after the screen has run, so each screen sees the keys as they
        // stood on the previous pass.
        RefreshKeyHoldFrames();
        ScreenFlip();
    }
    DxLib_End();
    return 0;
}
