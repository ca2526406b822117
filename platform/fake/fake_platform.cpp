/*
 * Stands in for the platform in tests: every drawing, title, font, load and wait call is recorded
 * into the current Frame, and input is read from a scripted list of InputSteps. All functions
 * share one static State, so a test calls Reset first. ProcessMessage (or BeginFrame) pushes a new
 * frame and moves the step cursor on. Key, mouse and point queries read the step under the cursor,
 * WaitKey walks the cursor itself, and WaitTimer and WaitKey move a fake clock that GetDateTime
 * adds to the start date.
 */
#include "platform/fake/fake_platform.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <set>

namespace fake {
namespace {

// cursor -1 means no step has been read yet; closed, once set by Advance, stays set until Reset;
// loaded keeps every LoadGraph name in call order, failures included.
struct State {
    std::vector<InputStep> script;
    int cursor = -1;
    bool closed = false;
    bool started = false;
    std::vector<Frame> frames;
    long long clockMs = 0;
    DATEDATA startDate{2026, 12, 14, 10, 0, 0};
    std::vector<std::string> loaded;
    std::set<std::string> failing;
    bool failInit = false;
    std::string title;
    int fontSize = 16;
};

// The single State behind every function here; Reset replaces it as a whole.
State& S()
{
    static State state;
    return state;
}

// Calls made before the first frame, or after ForgetFrames, still land in a frame created here on
// demand.
Frame& Recording()
{
    if (S().frames.empty())
        S().frames.emplace_back();
    return S().frames.back();
}

void Record(const Call& call) { Recording().calls.push_back(call); }

Call MakeCall(CallKind kind, int x = 0, int y = 0, int x2 = 0, int y2 = 0, int color = 0, int fill = 0)
{
    Call call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    call.fill = fill;
    return call;
}

// Before the first step, after closing and past the end, input reads as an idle step: nothing held
// and the pointer at (0, 0).
const InputStep& CurrentStep()
{
    static const InputStep none;
    const State& s = S();
    if (s.closed || s.cursor < 0 || s.cursor >= static_cast<int>(s.script.size()))
        return none;
    return s.script[s.cursor];
}

bool AnythingDown(const InputStep& step) { return !step.keys.empty() || step.buttons != 0; }

// Moves to the next step; running out closes the window.
bool Advance()
{
    State& s = S();
    // Once closed, the cursor no longer moves and every later call returns false.
    if (s.closed)
        return false;
    ++s.cursor;
    if (s.cursor >= static_cast<int>(s.script.size())) {
        s.closed = true;
        return false;
    }
    return true;
}

}  // namespace

InputStep Idle() { return {}; }
InputStep Keys(std::vector<int> keys) { return InputStep{std::move(keys), 0, 0, 0}; }
InputStep Mouse(int x, int y, int buttons) { return InputStep{{}, buttons, x, y}; }
// For example, row 0, col 0 gives (41, 121) and row 2, col 3 gives (161, 201): cells are 40 pixels
// apart.
InputStep OnCell(int row, int col, bool pressed)
{
    return Mouse(41 + 40 * col, 121 + 40 * row, pressed ? MOUSE_INPUT_LEFT : 0);
}

void Reset(std::vector<InputStep> script)
{
    // Assigning a fresh State also clears failing files, failInit, the start date and the font
    // size.
    S() = State{};
    S().script = std::move(script);
}

void Append(const std::vector<InputStep>& steps)
{
    S().script.insert(S().script.end(), steps.begin(), steps.end());
}

void Append(const InputStep& step, int times)
{
    for (int i = 0; i < times; ++i)
        S().script.push_back(step);
}

bool BeginFrame()
{
    // The frame is pushed before Advance, so the call that runs past the script's end still leaves
    // an empty frame behind.
    S().frames.emplace_back();
    return Advance();
}

bool WindowClosed() { return S().closed; }
int Cursor() { return S().cursor; }
const std::vector<Frame>& Frames() { return S().frames; }
void ForgetFrames() { S().frames.clear(); }
const Frame& CurrentFrame() { return Recording(); }

std::vector<std::string> Texts(const Frame& frame)
{
    std::vector<std::string> texts;
    for (const Call& call : frame.calls)
        if (call.kind == CallKind::Text)
            texts.push_back(call.text);
    return texts;
}

const Call* FindText(const Frame& frame, const std::string& needle)
{
    for (const Call& call : frame.calls)
        if (call.kind == CallKind::Text && call.text.find(needle) != std::string::npos)
            return &call;
    return nullptr;
}

int CountCalls(const Frame& frame, CallKind kind)
{
    int n = 0;
    for (const Call& call : frame.calls)
        if (call.kind == kind)
            ++n;
    return n;
}

// After ForgetFrames only frames recorded since then are counted.
int CountAll(CallKind kind)
{
    int n = 0;
    for (const Frame& frame : S().frames)
        n += CountCalls(frame, kind);
    return n;
}

long long ClockMs() { return S().clockMs; }
void SetStartDate(const DATEDATA& date) { S().startDate = date; }
const std::vector<std::string>& LoadedGraphs() { return S().loaded; }
void FailGraph(const std::string& fileName) { S().failing.insert(fileName); }
void FailInit(bool fail) { S().failInit = fail; }
std::string WindowTitle() { return S().title; }
int FontSize() { return S().fontSize; }
// Packs the colour as GetColor does, 0xRRGGBB; (255, 128, 0) gives 0xFF8000.
int ColorOf(int r, int g, int b) { return ::GetColor(r, g, b); }

}  // namespace fake

using fake::Call;
using fake::CallKind;

int SetOutApplicationLogValidFlag(int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetGraphMode(int, int, int, int) { return 0; }

int SetMainWindowText(const char* windowText)
{
    fake::S().title = windowText;
    Call call = fake::MakeCall(CallKind::Title);
    call.text = windowText;
    fake::Record(call);
    return 0;
}

int DxLib_Init()
{
    if (fake::S().failInit)
        return -1;
    fake::S().started = true;
    return 0;
}

int DxLib_End() { return 0; }

int ProcessMessage()
{
    // Once closed, no new frame is pushed; the call that runs past the last step returns -1 too.
    if (fake::S().closed)
        return -1;
    return fake::BeginFrame() ? 0 : -1;
}

int ClearDrawScreen(const void*)
{
    fake::Record(fake::MakeCall(CallKind::Clear));
    return 0;
}

int SetDrawScreen(int) { return 0; }

int ScreenFlip()
{
    fake::Recording().flipped = true;
    fake::Record(fake::MakeCall(CallKind::Flip));
    return 0;
}

int LoadGraph(const char* fileName, int)
{
    fake::State& s = fake::S();
    s.loaded.push_back(fileName);
    Call call = fake::MakeCall(CallKind::LoadGraph);
    call.text = fileName;
    fake::Record(call);
    // The handle is the name's position in loaded, failed loads included: a.png, a failing b.png,
    // then c.png give 1, -1, 3.
    if (s.failing.count(fileName))
        return -1;
    return static_cast<int>(s.loaded.size());
}

int DrawRotaGraph(int x, int y, double, double, int grHandle, int, int)
{
    Call call = fake::MakeCall(CallKind::Graph);
    call.x = x;
    call.y = y;
    call.handle = grHandle;
    const auto& loaded = fake::S().loaded;
    // Handles outside 1..loaded.size() are recorded with empty text.
    if (grHandle >= 1 && grHandle <= static_cast<int>(loaded.size()))
        call.text = loaded[grHandle - 1];
    fake::Record(call);
    return 0;
}

int GetColor(int red, int green, int blue) { return (red << 16) | (green << 8) | blue; }

int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag)
{
    fake::Record(fake::MakeCall(CallKind::Box, x1, y1, x2, y2, color, fillFlag));
    return 0;
}

int DrawCircle(int x, int y, int radius, int color, int fillFlag)
{
    fake::Record(fake::MakeCall(CallKind::Circle, x, y, radius, 0, color, fillFlag));
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color)
{
    fake::Record(fake::MakeCall(CallKind::Line, x1, y1, x2, y2, color));
    return 0;
}

int SetFontSize(int fontSize)
{
    fake::S().fontSize = fontSize;
    Call call = fake::MakeCall(CallKind::FontSize);
    call.size = fontSize;
    fake::Record(call);
    return 0;
}

int DrawFormatString(int x, int y, int color, const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Texts longer than 4095 characters are cut off by vsnprintf.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Call call = fake::MakeCall(CallKind::Text, x, y);
    call.color = color;
    // The font size at the time of drawing goes with the text, so tests can check the size of each
    // text.
    call.size = fake::S().fontSize;
    call.text = buffer;
    fake::Record(call);
    return 0;
}

int GetHitKeyStateAll(char* keyStateBuf)
{
    for (int k = 0; k < 256; ++k)
        keyStateBuf[k] = 0;
    for (int key : fake::CurrentStep().keys)
        if (key >= 0 && key < 256)
            keyStateBuf[key] = 1;
    return 0;
}

int GetMouseInput() { return fake::CurrentStep().buttons; }

int GetMousePoint(int* xBuf, int* yBuf)
{
    const fake::InputStep& step = fake::CurrentStep();
    *xBuf = step.x;
    *yBuf = step.y;
    return 0;
}

int WaitKey()
{
    fake::Record(fake::MakeCall(CallKind::WaitKey));
    // Before the first frame, step 0 becomes the current step. Example: with steps [Keys{A}, Idle,
    // Idle, Keys{B}] and the cursor on 0, the first loop stops at step 1, the second at step 3, B
    // is returned, and the clock has gained 3 ms.
    if (fake::S().cursor < 0 && !fake::Advance())
        return 0;
    while (fake::AnythingDown(fake::CurrentStep())) {
        fake::S().clockMs += 1;
        if (!fake::Advance())
            return 0;
    }
    while (!fake::AnythingDown(fake::CurrentStep())) {
        fake::S().clockMs += 1;
        if (!fake::Advance())
            return 0;
    }
    const auto& keys = fake::CurrentStep().keys;
    // A mouse-only press returns 0, as does running out of steps.
    return keys.empty() ? 0 : keys.front();
}

int WaitTimer(int waitTime)
{
    Call call = fake::MakeCall(CallKind::WaitTimer);
    call.ms = waitTime;
    fake::Record(call);
    // After closing, the clock stays put, so waits past the end add no time.
    if (!fake::S().closed)
        fake::S().clockMs += waitTime;
    return 0;
}

int GetDateTime(DATEDATA* dateBuf)
{
    const DATEDATA& d = fake::S().startDate;
    std::tm tm{};
    tm.tm_year = d.Year - 1900;
    tm.tm_mon = d.Mon - 1;
    tm.tm_mday = d.Day;
    tm.tm_hour = d.Hour;
    tm.tm_min = d.Min;
    tm.tm_sec = d.Sec;
    // The start date is read and written back as UTC through timegm and gmtime_r, so no time zone
    // shifts it. Only whole seconds of the clock count, and the date rolls over: 23:59:30 plus 45
    // 500 ms gives 00:00:15 the next day.
    std::time_t t = timegm(&tm) + static_cast<std::time_t>(fake::S().clockMs / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    *dateBuf = DATEDATA{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                        out.tm_hour, out.tm_min, out.tm_sec};
    return 0;
}
