/*
 * Test fixture that drives the class-4 runner one frame per call. SetUp puts a progress record on
 * class 4 and gives each picture slot its own number as its handle. Each Run queues one input
 * step, opens a fake frame, refreshes the key hold counts and calls the stage runner once. Drag is
 * three such frames, and the readers scan only the last frame's recorded calls.
 */
#include "tests/worlds/class4/class4_test_support.h"

#include "worlds/class4/class4_program.h"

void Class4Test::SetUp()
{
    GameTest::SetUp();
    NewProgress(record);
    record.currentClass = 4;
    // Class 4 was cleared once at Lv.2: no introduction gets in the way.
    record.resultBytes[4 * 3 + 1] = 0x01;
    // Because each picture handle equals its box number, PictureOn can report which box was drawn.
    resources.graphBox1 = 1;
    resources.graphBox2 = 2;
    resources.graphBox4 = 4;
    resources.graphBox7 = 7;
    resources.graphBox9 = 9;
    resources.graphBox10 = 10;
    resources.graphBox13 = PlateHandle;
}

int Class4Test::Run(const fake::InputStep& input)
{
    fake::Append(input);
    fake::BeginFrame();
    RefreshKeyHoldFrames();
    return Class4StageRunner(record, resources, step, mode);
}

int Class4Test::RunWithKey(const fake::InputStep& input, int key)
{
    fake::Append(input);
    // The key is queued after the frame's own input, so a key wait inside the runner takes it
    // after the pointer step.
    fake::Append(fake::Keys({key}));
    fake::BeginFrame();
    RefreshKeyHoldFrames();
    return Class4StageRunner(record, resources, step, mode);
}

void Class4Test::StartStage()
{
    record.reloadFlag[3] = ReloadNewStage;
    ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
    ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
}

void Class4Test::Drag(BoardCell from, BoardCell to)
{
    Run(fake::OnCell(from.row, from.col, true));
    Run(fake::OnCell(to.row, to.col, true));
    Run(fake::OnCell(to.row, to.col, false));
}

void Class4Test::Register(int code) { Drag(ItemCellOf(code), {3, 4}); }

void Class4Test::Compile() { Drag({4, 1}, {3, 4}); }

const std::uint8_t* Class4Test::BoardAfterLeaving()
{
    // The Q exit returns a negative value; record.boardBytes then holds the board the runner wrote
    // on leaving.
    EXPECT_LT(Run(fake::Keys({KEY_INPUT_Q})), 0);
    return record.boardBytes;
}

int Class4Test::PictureOn(int row, int col) const
{
    int handle = 0;
    // The last matching draw wins. Cell centres are 41+40*col and 121+40*row, so cell (8,8) is at
    // (361,441).
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Graph && call.x == 41 + 40 * col && call.y == 121 + 40 * row)
            handle = call.handle;
    return handle;
}

bool Class4Test::ShowsAt(int x, int y, const std::string& text) const
{
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Text && call.x == x && call.y == y && call.text == text)
            return true;
    return false;
}

bool Class4Test::BottomLeftLinesShown() const
{
    for (const fake::Call& call : Last().calls)
        if (call.kind == fake::CallKind::Text && call.x == 30 && call.y >= 470 && call.text.rfind("## ", 0) == 0)
            return true;
    return false;
}

BoardCell ItemCellOf(int code) { return ListItemCell(code); }
