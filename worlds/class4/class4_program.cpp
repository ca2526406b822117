// The programming of class 4: the slots and their count, the pair rule, registering,
// deleting and compiling, and what the player holds between frames.
#include "worlds/class4/class4_program.h"

#include "worlds/class4/class4_play.h"

namespace {

// Indexed by command code 0 to 21, where 12 to 16 are けいい x1 to x5 and 17 to 21 are しゃい x1 to x5.
const char* const CommandNames[CommandCodes] = {
    "なし",
    "すすむ",
    "もどる",
    "まえからとる",
    "うしろからとる",
    "まえにおく",
    "うしろにおく",
    "おわり",
    "",
    "",
    "みぎにむく",
    "けいれい",
    "けいいｘ１",
    "けいいｘ２",
    "けいいｘ３",
    "けいいｘ４",
    "けいいｘ５",
    "しゃいｘ１",
    "しゃいｘ２",
    "しゃいｘ３",
    "しゃいｘ４",
    "しゃいｘ５",
};

// Slot s, turn s / 2: the A half left, the B half right.
constexpr BoardCell Slots[RegistrationSlots] = {
    {1, 2}, {1, 3}, {1, 6}, {1, 7}, {2, 6}, {2, 7}, {3, 2}, {3, 3}, {3, 6}, {3, 7},
    {4, 2}, {4, 3}, {4, 6}, {4, 7}, {5, 2}, {5, 3}, {5, 6}, {5, 7}, {6, 2}, {6, 7},
};

constexpr BoardCell NoCellAtAll = {-1, -1};
// The cell each command's plate occupies in the opened lists, indexed by command code; codes 8 and
// 9 have none.
constexpr BoardCell ItemCells[CommandCodes] = {
    {5, 4}, {2, 1}, {3, 1}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {4, 1}, NoCellAtAll, NoCellAtAll, {2, 3},
    {5, 1}, {6, 1}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {7, 1}, {7, 3}, {7, 4}, {7, 5}, {7, 6},
};

int SlotIndex(int slot) { return CellIndex(Slots[slot].row, Slots[slot].col); }

bool IsFootItem(int value) { return value == ListItemBase + CmdForward || value == ListItemBase + CmdBack; }
// Hand items are the codes from まえからとる to うしろにおく, taken as list-item values.
bool IsHandItem(int value) { return value >= ListItemBase + CmdTakeFront && value <= ListItemBase + CmdPutBack; }

// Takes a board value. List A offers なし, すすむ, もどる, おわり, みぎにむく, けいれい and every multiple.
bool InListA(int value)
{
    switch (value - ListItemBase) {
    case CmdNone:
    case CmdForward:
    case CmdBack:
    case CmdEnd:
    case CmdTurnRight:
    case CmdSalute:
        return true;
    default:
        return value >= ListItemBase + CmdRespect1 && value <= ListItemLast;
    }
}

// List B swaps the foot commands and おわり for the hand commands.
bool InListB(int value)
{
    if (IsHandItem(value))
        return true;
    switch (value - ListItemBase) {
    case CmdNone:
    case CmdTurnRight:
    case CmdSalute:
        return true;
    default:
        return value >= ListItemBase + CmdRespect1 && value <= ListItemLast;
    }
}

// A slot that holds no registered command (only a damaged board has one below the
// count) is compiled as なし.
int CompiledCode(int slotValue)
{
    const int code = slotValue - RegisteredBase;
    return code >= 0 && code < CommandCodes ? code : CmdNone;
}

void WriteCount(std::uint8_t* board, int n) { board[CountCellIndex] = static_cast<std::uint8_t>(CountBase + n); }

}  // namespace

Class4Program& Program()
{
    static Class4Program program;
    return program;
}

Class4Interface& Interface()
{
    static Class4Interface held;
    return held;
}

const char* CommandName(int code) { return code >= 0 && code < CommandCodes ? CommandNames[code] : ""; }

BoardCell SlotCell(int slot) { return Slots[slot]; }

BoardCell ListItemCell(int code) { return code >= 0 && code < CommandCodes ? ItemCells[code] : NoCellAtAll; }

// A value below CountBase is read as the count itself. For example, 0x2B and 0x03 both give 3, and
// 0x40 gives 24, which is clamped to 20.
int RegistrationCount(const std::uint8_t* board)
{
    const int value = board[CountCellIndex];
    const int n = value >= CountBase ? value - CountBase : value;
    return n > RegistrationSlots ? RegistrationSlots : n;
}

// Only the second half of a turn (odd n) is checked. The previous slot is mapped back to a
// list-item value before it is classed. With すすむ in slot 0, pressing もどる is refused, while まえにおく
// is allowed.
bool PairRefused(const std::uint8_t* board, int pressedValue)
{
    const int n = RegistrationCount(board);
    if (n % 2 == 0)
        return false;
    const int previous = board[SlotIndex(n - 1)] - RegisteredBase + ListItemBase;
    return (IsFootItem(previous) && IsFootItem(pressedValue)) || (IsHandItem(previous) && IsHandItem(pressedValue));
}

void NewInterfacePass()
{
    Class4Interface& held = Interface();
    held.pageTurned = false;
    held.passEnded = false;
}

void PickUpCell(const std::uint8_t* board, int pressedValue)
{
    Class4Interface& held = Interface();
    if (Program().ProgramRunning == 1 || PairRefused(board, pressedValue))
        held.heldValue = RefusedPick;
    else
        held.heldValue = pressedValue;
    held.heldFlag = 1;
}

// The code is stored offset by RegisteredBase, and the cleared heldValue ends the selection. At n
// = 20, slot 19 is replaced and the count stays 20.
void RegisterCommand(std::uint8_t* board)
{
    Class4Interface& held = Interface();
    const int n = RegistrationCount(board);
    // With every slot in use the last one is written over.
    const int m = n == RegistrationSlots ? RegistrationSlots - 1 : n;
    board[SlotIndex(m)] = static_cast<std::uint8_t>(held.heldValue - ListItemBase + RegisteredBase);
    held.heldValue = 0;
    WriteCount(board, m + 1);
}

void DeleteLastCommand(std::uint8_t* board)
{
    Class4Interface& held = Interface();
    const int n = RegistrationCount(board);
    // With nothing registered, slot 0 is cleared and the count is written as 0.
    const int m = n > 0 ? n - 1 : 0;
    board[SlotIndex(m)] = 0;
    // Nothing held any more, so the rest of this press deletes nothing.
    held.heldValue = 0;
    WriteCount(board, m);
}

// With n = 20, entries 0 to 19 hold the commands and entry 20 holds おわり. An empty program does not
// start and lets go of the press; a started one sets passEnded, so DrawCell leaves out the rest of
// the pass.
void CompileProgram(const std::uint8_t* board)
{
    Class4Interface& held = Interface();
    Class4Program& program = Program();
    program.ProgramRunning = 0;
    const int n = RegistrationCount(board);
    if (n > 0) {
        for (int s = 0; s < n; ++s)
            program.CommandProgram[s] = CompiledCode(board[SlotIndex(s)]);
        program.CommandProgram[n] = CmdEnd;
        program.ProgramRunning = 1;
    }
    held.heldValue = 0;
    if (program.ProgramRunning == 1)
        held.passEnded = true;
    else
        held.heldFlag = 0;
}

void DropPiece(std::uint8_t* board, int row, int col)
{
    Class4Interface& held = Interface();
    const int target = board[CellIndex(row, col)];
    // おわり is itself a list item, so the compile check has to come before registration or it would
    // only be registered.
    if (held.heldValue == ListItemBase + CmdEnd && target == RegisterButtonCell)
        CompileProgram(board);
    else if (IsListItem(held.heldValue) && target == RegisterButtonCell)
        RegisterCommand(board);
    else if (held.heldValue == ListHeaderA && InListA(target))
        held.heldValue = target;
    else if (held.heldValue == ListHeaderB && InListB(target))
        held.heldValue = target;
}

void EndOfFrameRelease()
{
    Class4Interface& held = Interface();
    if (held.heldFlag == 0)
        return;
    if (!IsListItem(held.heldValue))
        held.heldValue = 0;
    held.heldFlag = 0;
}

void DropHeldCommand()
{
    Class4Interface& held = Interface();
    held.heldFlag = 0;
    held.heldValue = 0;
}
