// The operations the game calls on its platform: window, frame, pictures, drawing and
// text, input, waits, date and time, random numbers. The game sees nothing else of the
// host. platform/sdl/ makes them real; platform/fake/ plays them back in the tests.
#pragma once

// The platform's own boolean words, as the game passes them.
constexpr int TRUE = 1;
constexpr int FALSE = 0;

// Draw targets.
constexpr int DX_SCREEN_BACK = -2;

// Key numbers: the DirectInput numbering, the index into the 256-byte key-state table.
constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int KEY_INPUT_Q = 0x10;
constexpr int KEY_INPUT_G = 0x22;
constexpr int KEY_INPUT_F1 = 0x3B;
constexpr int KEY_INPUT_F2 = 0x3C;
constexpr int KEY_INPUT_F3 = 0x3D;
constexpr int KEY_INPUT_F4 = 0x3E;

// Mouse button bits of GetMouseInput.
constexpr int MOUSE_INPUT_LEFT = 1;
constexpr int MOUSE_INPUT_RIGHT = 2;
constexpr int MOUSE_INPUT_MIDDLE = 4;

struct DATEDATA {
    int Year;
    int Mon;
    int Day;
    int Hour;
    int Min;
    int Sec;
};

// Window and library. Settings before DxLib_Init are taken as they come; DxLib_Init
// returns 0, or -1 when the platform cannot start (a one-line reason goes to stderr).
int SetOutApplicationLogValidFlag(int logFlag);
int ChangeWindowMode(int windowFlag);
int SetGraphMode(int width, int height, int colorBitDepth, int refreshRate = 60);
int SetMainWindowText(const char* windowText);
int DxLib_Init();
int DxLib_End();
// 0 while the window is open; -1 from the moment it was closed, and for good.
int ProcessMessage();

// Frame.
int ClearDrawScreen(const void* clearRect = nullptr);
int SetDrawScreen(int drawScreen);
int ScreenFlip();

// Pictures: a handle of 1 or more, -1 when the file cannot be read as a PNG.
int LoadGraph(const char* fileName, int notUse3DFlag = FALSE);
// Centred on (x, y), scaled by extRate, turned clockwise by angle radians; with
// transFlag off the picture is opaque.
int DrawRotaGraph(int x, int y, double extRate, double angle, int grHandle, int transFlag,
                  int turnFlag = FALSE);

// Drawing and text. A colour is the int that GetColor packs.
int GetColor(int red, int green, int blue);
// (x1, y1) inclusive, (x2, y2) exclusive, corners in either order.
int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag);
int DrawCircle(int x, int y, int radius, int color, int fillFlag = TRUE);
// The end point is not drawn.
int DrawLine(int x1, int y1, int x2, int y2, int color);
int SetFontSize(int fontSize);
// printf formatting, then the text with its top left at (x, y), UTF-8.
int DrawFormatString(int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Input.
// Fills 256 bytes: 1 for each key that is down, 0 otherwise.
int GetHitKeyStateAll(char* keyStateBuf);
int GetMouseInput();
int GetMousePoint(int* xBuf, int* yBuf);

// Waits. Both keep the window responsive and return early once it is closed.
// WaitKey first waits until every key and button is up, then until one is pressed.
int WaitKey();
int WaitTimer(int waitTime);

// Date, time and random numbers.
int GetDateTime(DATEDATA* dateBuf);
int SRand(int randomSeed);
// 0 to maxValue inclusive.
int GetRand(int maxValue);
