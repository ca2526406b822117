#include <cstring>
#include <vector>

#include "tests/worlds/class4/class4_test_support.h"
#include "worlds/class4/class4_board.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_program.h"

namespace {

constexpr BoardCell RegisterCell = {3, 4};

int Slot(const std::uint8_t* board, int s)
{
    const BoardCell cell = SlotCell(s);
    return board[CellIndex(cell.row, cell.col)];
}

TEST(Class4PairRule, TheSecondCommandOfATurnMayNotRepeatTheGroupOfTheFirst)
{
    struct Case {
        int countCell;
        int previous;  // the code in slot n - 1
        int pressed;   // the code pressed in its list
        bool refused;
    };
    const Case cases[] = {
        {0x28, CmdForward, CmdForward, false},     // the first command of the program
        {0x29, CmdForward, CmdForward, true},      // foot after foot
        {0x29, CmdForward, CmdBack, true},
        {0x29, CmdForward, CmdTakeFront, false},   // foot then hand
        {0x29, CmdForward, CmdNone, false},
        {0x29, CmdForward, CmdSalute, false},
        {0x29, CmdPutFront, CmdTakeFront, true},   // hand after hand
        {0x29, CmdPutFront, CmdTakeBack, true},
        {0x29, CmdPutFront, CmdPutFront, true},
        {0x29, CmdPutFront, CmdPutBack, true},
        {0x29, CmdPutFront, CmdForward, false},    // hand then foot
        {0x2A, CmdForward, CmdBack, false},        // the rule does not look across turns
        {0x29, CmdTurnRight, CmdTurnRight, false}, // neither group
        {0x29, CmdRespect1 + 2, CmdApology1, false},
        {0x2B, CmdTakeBack, CmdPutBack, true},     // slot 2 read for the fourth command
        {0x3C, CmdForward, CmdForward, false},     // 20 registered: the count is even
        // The templates' 0 counts as none; a damaged count above 20 reads as 20.
        {0x00, CmdForward, CmdForward, false},
        {0x15, CmdForward, CmdForward, false},
        {0x7F, CmdForward, CmdForward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << std::hex << c.countCell << std::dec << " previous "
                                        << c.previous << " pressed " << c.pressed);
        std::vector<std::uint8_t> board(81, 0);
        board[CountCellIndex] = static_cast<std::uint8_t>(c.countCell);
        const int n = RegistrationCount(board.data());
        if (n > 0) {
            const BoardCell last = SlotCell(n - 1);
            board[CellIndex(last.row, last.col)] = static_cast<std::uint8_t>(RegisteredBase + c.previous);
        }
        Interface() = {};
        PickUpCell(board.data(), ListItemBase + c.pressed);
        EXPECT_EQ(Interface().heldFlag, 1);
        EXPECT_EQ(Interface().heldValue, c.refused ? RefusedPick : ListItemBase + c.pressed);
    }
    // While the program runs every press is refused.
    std::vector<std::uint8_t> board(81, 0);
    Interface() = {};
    Program().ProgramRunning = 1;
    PickUpCell(board.data(), ListHeaderA);
    EXPECT_EQ(Interface().heldValue, RefusedPick);
}

TEST(Class4Program, TheCountReadsTheTemplatesZeroAndNeverPassesTwenty)
{
    struct Case {
        int cell;
        int n;
    };
    const Case cases[] = {{0x00, 0}, {0x05, 5}, {0x14, 20}, {0x15, 20}, {0x27, 20},
                          {0x28, 0}, {0x2B, 3}, {0x3C, 20}, {0x3D, 20}, {0xFF, 20}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> board(81, 0);
        board[CountCellIndex] = static_cast<std::uint8_t>(c.cell);
        EXPECT_EQ(RegistrationCount(board.data()), c.n) << std::hex << c.cell;
    }
}

class Class4ProgramTest : public Class4Test {
protected:
    void SetUp() override
    {
        Class4Test::SetUp();
        StartStage();
    }
    // Ten turns of すすむ and まえからとる.
    void RegisterTwenty()
    {
        for (int t = 0; t < 10; ++t) {
            Register(CmdForward);
            Register(CmdTakeFront);
        }
    }
};

TEST_F(Class4ProgramTest, ThreeCommandsRegisteredAndCompiled)
{
    Register(CmdForward);
    Register(CmdTakeFront);
    Register(CmdNone);
    for (int& entry : Program().CommandProgram)
        entry = 99;
    Compile();
    const Class4Program& program = Program();
    EXPECT_EQ(program.ProgramRunning, 1);
    EXPECT_EQ(program.CommandProgram[0], CmdForward);
    EXPECT_EQ(program.CommandProgram[1], CmdTakeFront);
    EXPECT_EQ(program.CommandProgram[2], CmdNone);
    EXPECT_EQ(program.CommandProgram[3], CmdEnd);
    EXPECT_EQ(program.CommandProgram[4], 99) << "entries after おわり are left as they were";
    // The compile frame ends its pass at (8,8): the monument and the ring before it are
    // not drawn, (8,8) is.
    EXPECT_EQ(PictureOn(4, 4), 0);
    EXPECT_EQ(PictureOn(8, 6), 0);
    EXPECT_EQ(PictureOn(8, 8), 7);
    Run(fake::Idle());
    EXPECT_EQ(PictureOn(4, 4), 9) << "the next frame draws everything again";

    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(Slot(board, 0), RegisteredBase + CmdForward);
    EXPECT_EQ(Slot(board, 1), RegisteredBase + CmdTakeFront);
    EXPECT_EQ(Slot(board, 2), RegisteredBase + CmdNone);
    EXPECT_EQ(board[CountCellIndex], 0x2B) << "the compile leaves slots and count alone";
    EXPECT_EQ(Program().ProgramRunning, 0) << "an exit key stops the program";
}

TEST_F(Class4ProgramTest, EndWithNothingRegisteredStartsNothing)
{
    for (int& entry : Program().CommandProgram)
        entry = 99;
    Run(fake::OnCell(4, 1, true));
    Run(fake::OnCell(3, 4, true));
    Run(fake::OnCell(3, 4, false));
    EXPECT_EQ(Program().ProgramRunning, 0);
    EXPECT_EQ(Program().CommandProgram[0], 99);
    EXPECT_EQ(Interface().heldFlag, 0);
    EXPECT_EQ(Interface().heldValue, 0) << "おわり is not left selected";
    EXPECT_EQ(PictureOn(8, 6), 2) << "the pass goes on";
}

TEST_F(Class4ProgramTest, TwentyCommandsThenATwentyFirstOverwritesTheLastSlot)
{
    RegisterTwenty();
    // The 21st is not tested by the pair rule: slots 18 and 19 end up two foot commands.
    Register(CmdBack);
    Compile();
    const Class4Program& program = Program();
    ASSERT_EQ(program.ProgramRunning, 1);
    for (int s = 0; s < 19; ++s)
        EXPECT_EQ(program.CommandProgram[s], s % 2 == 0 ? CmdForward : CmdTakeFront) << s;
    EXPECT_EQ(program.CommandProgram[19], CmdBack);
    EXPECT_EQ(program.CommandProgram[20], CmdEnd);
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0x3C);
    EXPECT_EQ(Slot(board, 19), RegisteredBase + CmdBack);
    EXPECT_EQ(board[CellIndex(6, 7)], RegisteredBase + CmdBack);
}

TEST_F(Class4ProgramTest, OnePressDeletesOneCommandHoweverThePointerMoves)
{
    Register(CmdForward);
    Register(CmdTakeFront);
    Register(CmdNone);
    Run(fake::OnCell(3, 4, true));
    EXPECT_TRUE(Shows("せんたく:リストをおしわざではなす")) << "the program view";
    EXPECT_TRUE(ShowsAt(63, 206, "すすむ"));
    EXPECT_TRUE(ShowsAt(223, 206, "まえからとる"));
    EXPECT_TRUE(ShowsAt(63, 226, "なし"));
    Run(fake::OnCell(3, 3, true));
    Run(fake::OnCell(3, 4, true));
    EXPECT_FALSE(Shows("せんたく:リストをおしわざではなす")) << "nothing is held any more";
    Run(fake::OnCell(3, 3, true));
    Run(fake::OnCell(3, 3, false));
    Run(fake::OnCell(3, 4, true));
    EXPECT_TRUE(ShowsAt(223, 206, "まえからとる"));
    EXPECT_FALSE(ShowsAt(63, 226, "なし"));
    Run(fake::OnCell(3, 4, false));
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0x2A);
    EXPECT_EQ(Slot(board, 2), 0);
    EXPECT_EQ(Slot(board, 1), RegisteredBase + CmdTakeFront);
}

TEST_F(Class4ProgramTest, DeletingWithNothingRegisteredLeavesTheCountAtZero)
{
    Drag(RegisterCell, {2, 4});
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0x28);
    EXPECT_EQ(Slot(board, 0), 0);
}

TEST_F(Class4ProgramTest, ACommandIsChosenFromItsListAndShownWithTheButtonUntilRegistered)
{
    // List A opened on its head, the pointer moved onto もどる and released there.
    Drag({1, 1}, {3, 1});
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(63, 226, "もどる")) << "the selection on its own cell";
    EXPECT_TRUE(ShowsAt(183, 226, "とう"));
    EXPECT_FALSE(Shows("▼わざリストＡ  ")) << "the heads give way to the selection";
    // List B on みぎにむく at (2,2): shown on (2,3), where list A has it.
    Drag({1, 5}, {2, 2});
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(143, 186, "みぎにむく"));
    // A head released on a cell that is not in its list selects nothing.
    Drag({1, 1}, {2, 5});
    Run(fake::Idle());
    EXPECT_TRUE(Shows("▼わざリストＡ  "));
    EXPECT_EQ(Interface().heldValue, 0);
    // おわり dropped anywhere but on the button becomes the selection.
    Drag({4, 1}, {6, 2});
    Run(fake::Idle());
    EXPECT_TRUE(ShowsAt(63, 266, "おわり"));
    // Registering clears the selection.
    Register(CmdBack);
    Run(fake::Idle());
    EXPECT_TRUE(Shows("▼わざリストＡ  "));
}

TEST_F(Class4ProgramTest, AStageOnANewStepKeepsTheProgramAndANewStageClearsIt)
{
    Register(CmdForward);
    Register(CmdTakeFront);
    step = StepNew;
    ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
    step = 2;
    Run(fake::Idle());
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0x2A);
    EXPECT_EQ(Slot(board, 1), RegisteredBase + CmdTakeFront);
    record.reloadFlag[3] = ReloadNewStage;
    ASSERT_EQ(Run(fake::Idle()), RunnerContinue);
    board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0);
    EXPECT_EQ(Slot(board, 0), 0);
}

class Class4DamagedCountTest : public Class4Test, public testing::WithParamInterface<int> {};

TEST_P(Class4DamagedCountTest, ACountAboveTwentyActsAsTwentyAndNeverReachesPastTheSlots)
{
    // Another class's board or a damaged file: a count cell above 20 over empty slots.
    std::memcpy(record.boardBytes, NormalTemplate(0).cells, 81);
    record.boardBytes[CountCellIndex] = static_cast<std::uint8_t>(GetParam());
    Run(fake::Idle());
    Run(fake::OnCell(3, 4, true));
    EXPECT_TRUE(Shows("[おわり]のとうろくでプレイかいし")) << "the program view of empty slots";
    Run(fake::OnCell(3, 4, false));
    Register(CmdForward);
    Compile();
    const Class4Program& program = Program();
    ASSERT_EQ(program.ProgramRunning, 1);
    for (int s = 0; s < 19; ++s)
        EXPECT_EQ(program.CommandProgram[s], CmdNone) << "an empty slot runs as なし: " << s;
    EXPECT_EQ(program.CommandProgram[19], CmdForward);
    EXPECT_EQ(program.CommandProgram[20], CmdEnd);
    const std::uint8_t* board = BoardAfterLeaving();
    EXPECT_EQ(board[CountCellIndex], 0x3C);
    EXPECT_EQ(Slot(board, 19), RegisteredBase + CmdForward);
}

INSTANTIATE_TEST_SUITE_P(Counts, Class4DamagedCountTest, testing::Values(0x15, 0x27, 0x3D, 0x7F, 0xFF));

}  // namespace

namespace {

class Class4RulesPopupTest : public Class4ProgramTest {};

TEST_F(Class4RulesPopupTest, PageOneThenItsKeyThenPageTwoThenItsKeyThenClosed)
{
    Run(fake::OnCell(7, 7, true));
    EXPECT_TRUE(ShowsAt(61, 146, "ルール:"));
    Run(fake::OnCell(7, 7, false));
    EXPECT_TRUE(ShowsAt(61, 146, "ルール:")) << "page 1 stays up on the release";
    EXPECT_EQ(WaitKeys(), 0);
    // The next frame waits with page 1 on the screen, then draws page 2.
    RunWithKey(fake::OnCell(4, 6, false));
    EXPECT_EQ(WaitKeys(), 1);
    EXPECT_TRUE(ShowsAt(61, 146, "ルール(つづき):"));
    EXPECT_TRUE(ShowsAt(131, 166, "<よんだら[ＯＫ]をおす>"));
    EXPECT_FALSE(Shows("▼わざリストＢ  ")) << "the heads stay hidden under the pop-up";
    // Page 2 waits for its own key; the heads come back on that frame after (1,1).
    RunWithKey(fake::OnCell(4, 6, false));
    EXPECT_EQ(WaitKeys(), 1);
    EXPECT_FALSE(Shows("ルール(つづき):"));
    EXPECT_FALSE(Shows("▼わざリストＡ  "));
    EXPECT_TRUE(Shows("▼わざリストＢ  "));
    Run(fake::OnCell(4, 6, false));
    EXPECT_EQ(WaitKeys(), 0);
    EXPECT_TRUE(Shows("▼わざリストＡ  "));
    EXPECT_EQ(Interface().RulesPopupState, PopupClosed);
}

// A hovered cell before the heads in the loop turns the page before they are drawn:
// page 2 is still shown, and its key is waited for on the next frame.
TEST_F(Class4RulesPopupTest, PageTwoIsShownEvenWhenThePointerIsAboveTheHeads)
{
    for (BoardCell hovered : {BoardCell{0, 3}, BoardCell{1, 0}, BoardCell{1, 3}, BoardCell{2, 6}}) {
        SCOPED_TRACE(testing::Message() << hovered.row << "," << hovered.col);
        Drag({7, 7}, {7, 7});
        RunWithKey(fake::OnCell(hovered.row, hovered.col, false));
        EXPECT_EQ(WaitKeys(), 1) << "one wait, for page 1";
        EXPECT_TRUE(ShowsAt(61, 146, "ルール(つづき):"));
        EXPECT_EQ(Interface().RulesPopupState, PopupPageTwo);
        RunWithKey(fake::OnCell(hovered.row, hovered.col, false));
        EXPECT_EQ(WaitKeys(), 1) << "the wait for page 2";
        EXPECT_EQ(Interface().RulesPopupState, PopupClosed);
    }
}

TEST_F(Class4RulesPopupTest, AnExitKeyThatDismissesAPageLeavesOnTheNextFrame)
{
    Drag({7, 7}, {7, 7});
    EXPECT_EQ(RunWithKey(fake::OnCell(4, 6, false), KEY_INPUT_Q), RunnerContinue) << "not at once";
    EXPECT_TRUE(KeyHeld(KEY_INPUT_Q)) << "the key states were read after the wait";
    EXPECT_EQ(Run(fake::Keys({KEY_INPUT_Q})), RunnerQuit);
    EXPECT_EQ(Interface().RulesPopupState, PopupClosed) << "leaving closes the pop-up";
}

TEST_F(Class4RulesPopupTest, AnythingHeldOverTheRulesButtonOpensIt)
{
    // A list head dragged over (7,7).
    Run(fake::OnCell(1, 5, true));
    Run(fake::OnCell(7, 7, true));
    EXPECT_TRUE(ShowsAt(61, 146, "ルール:"));
    Run(fake::OnCell(4, 6, false));
    RunWithKey(fake::OnCell(4, 6, false));
    EXPECT_EQ(WaitKeys(), 1);
    EXPECT_TRUE(ShowsAt(61, 146, "ルール(つづき):"));
}

// A command released over (7,7) stays selected, as every command released off the button
// does; the page turns only once nothing is held or selected.
TEST_F(Class4RulesPopupTest, ACommandReleasedOverTheRulesButtonStaysSelected)
{
    Run(fake::OnCell(2, 1, true));
    Run(fake::OnCell(7, 7, true));
    EXPECT_TRUE(ShowsAt(61, 146, "ルール:"));
    Run(fake::OnCell(7, 7, false));
    Run(fake::Idle());
    EXPECT_EQ(WaitKeys(), 0);
    EXPECT_TRUE(ShowsAt(63, 186, "すすむ")) << "すすむ selected";
    EXPECT_EQ(Interface().RulesPopupState, PopupPageOne);
    // Registered: nothing is selected, and the page turns.
    Register(CmdForward);
    RunWithKey(fake::OnCell(4, 6, false));
    EXPECT_EQ(WaitKeys(), 1);
    EXPECT_TRUE(ShowsAt(61, 146, "ルール(つづき):"));
}

}  // namespace
