// The platform of the tests: records every call of a frame and plays a script of input.
//
// The script is a list of input steps (keys held, mouse buttons, pointer). Each
// ProcessMessage (or BeginFrame, for tests that call a screen directly) starts a new
// recorded frame and moves to the next step; WaitKey moves on through the steps until
// everything is up and then until something is pressed. Once the script has run out the
// window counts as closed, so a test can never hang.
#pragma once

#include <string>
#include <vector>

#include "frame/platform.h"

namespace fake {

struct InputStep {
    std::vector<int> keys;  // key numbers held down
    int buttons = 0;        // mouse button bits
    int x = 0;
    int y = 0;
};

// Convenience builders for script steps.
InputStep Idle();
InputStep Keys(std::vector<int> keys);
InputStep Mouse(int x, int y, int buttons);
// A step with the pointer over board cell (row, col) and the left button as given.
InputStep OnCell(int row, int col, bool pressed);

enum class CallKind {
    Text,
    Box,
    Circle,
    Line,
    Graph,
    FontSize,
    WaitTimer,
    WaitKey,
    Title,
    Flip,
    Clear,
    LoadGraph,
};

struct Call {
    CallKind kind;
    int x = 0, y = 0;    // text top left, box/line first corner, circle/picture centre
    int x2 = 0, y2 = 0;  // box/line second corner; circle radius in x2
    int color = 0;
    int fill = 0;
    int size = 0;       // font size of a text, or the size set
    int handle = 0;     // picture handle
    int ms = 0;         // WaitTimer
    std::string text;   // drawn text, title, or picture file name
};

struct Frame {
    std::vector<Call> calls;
    bool flipped = false;
};

// Starts afresh: no frames, the given script, clock at 0, the window open.
void Reset(std::vector<InputStep> script = {});
// Appends steps to the script.
void Append(const std::vector<InputStep>& steps);
void Append(const InputStep& step, int times = 1);

// Starts a new recorded frame and moves to the next input step; false once the window
// counts as closed.
bool BeginFrame();

bool WindowClosed();
// Index of the current input step (-1 before the first frame).
int Cursor();

const std::vector<Frame>& Frames();
// Drops every recorded frame, so a long run keeps no more than it looks at.
void ForgetFrames();
// The frame being recorded (a frame is started on demand when none is).
const Frame& CurrentFrame();

// Texts of a frame, in the order drawn.
std::vector<std::string> Texts(const Frame& frame);
// The first text call of the frame containing needle, or nullptr.
const Call* FindText(const Frame& frame, const std::string& needle);
int CountCalls(const Frame& frame, CallKind kind);
// All calls of one kind over every recorded frame.
int CountAll(CallKind kind);

// Clock: milliseconds since the start, moved by WaitTimer (and by WaitKey, 1 ms a step).
long long ClockMs();
// The local date and time at clock 0; GetDateTime adds the clock to it.
void SetStartDate(const DATEDATA& date);

// Picture loading: file names of every LoadGraph, in order; a file listed here fails.
const std::vector<std::string>& LoadedGraphs();
void FailGraph(const std::string& fileName);
// Lets DxLib_Init fail.
void FailInit(bool fail);

std::string WindowTitle();
int FontSize();

// Unpacks a colour made by GetColor.
int ColorOf(int r, int g, int b);

}  // namespace fake
