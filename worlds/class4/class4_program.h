// The programming of class 4: the command lists, the 20 registration slots and their
// count, the pair rule, registering, deleting and compiling, and what the player holds.
#pragma once

#include <cstdint>

#include "frame/screens.h"
#include "worlds/board_symmetry.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/stage_runner_frame.h"

constexpr int RegistrationSlots = 20;
// The count cell holds CountBase + n.
constexpr int CountBase = 0x28;
// The list items a player can hold: ListItemBase + 0 to ListItemBase + 21.
constexpr int ListItemFirst = ListItemBase;
constexpr int ListItemLast = ListItemBase + CommandCodes - 1;
constexpr int InterfaceFirst = ListHeaderA;

// RulesPopupState.
constexpr int PopupClosed = 0;
constexpr int PopupPageOne = 1;
constexpr int PopupPageTwo = 2;

// The name of a command code; "" for 8, 9 and any code that is none.
const char* CommandName(int code);
inline bool IsListItem(int value) { return value >= ListItemFirst && value <= ListItemLast; }

// The cell of RegistrationSlot s (0 to 19): turn s / 2, half s % 2.
BoardCell SlotCell(int slot);
// The cell where the selection of command code shows it; {-1, -1} for codes without one.
BoardCell ListItemCell(int code);

// n, the registered commands, from the count cell: 0 to 20 (a damaged count above 20
// reads as 20, so that it never reaches past the slots).
int RegistrationCount(const std::uint8_t* board);
// The pair rule: the press on a cell holding pressedValue would make the second command of
// a turn a foot command after a foot command, or a hand command after a hand command.
bool PairRefused(const std::uint8_t* board, int pressedValue);

// What the player holds: the held flag while the button is down, and the held value,
// which after the release may stay as the selected command.
struct Class4Interface {
    int heldFlag;
    int heldValue;
    int RulesPopupState;
    // Facts of the frame: the pop-up turned to page 2 in this pass (it closes on a later
    // one), and a compile ended the pass (cells up to (8,8) are left out).
    bool pageTurned;
    bool passEnded;
};
Class4Interface& Interface();
inline bool CommandSelected(const Class4Interface& held) { return held.heldFlag == 0 && IsListItem(held.heldValue); }
// The start of every frame that reaches the board pass.
void NewInterfacePass();

void PickUpCell(const std::uint8_t* board, int pressedValue);
void RegisterCommand(std::uint8_t* board);
void DeleteLastCommand(std::uint8_t* board);
void CompileProgram(const std::uint8_t* board);
// The release over cell (row, col).
void DropPiece(std::uint8_t* board, int row, int col);
// After the cell loop, with the button up and no timed countdown: a command stays
// selected, anything else is let go.
void EndOfFrameRelease();
// The held command and its press, dropped when a failure display ends.
void DropHeldCommand();

// Any countdown that keeps the interface still: the introduction, a failure display or
// a celebration.
inline bool CountdownRuns(const RunnerFrame& frame)
{
    return frame.TimedMessage.frames != 0 || frame.ClearCelebration != 0;
}

// The cell loop's part of the interface: cell (row, col) holding a value from the list
// heads to the last list item.
void DrawInterface(RunnerFrame& frame, const ScreenResources& resources, int row, int col);
// The hovered cell, after its hover mark: press, release and what is shown while held.
void HandleHoveredCell(RunnerFrame& frame, const ScreenResources& resources, int row, int col);
