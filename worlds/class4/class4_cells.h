// The class-4 board: what each cell value means, and the command codes.
//
// The ring (rows 0 and 8, columns 0 and 8) holds the line of play: the goal at one corner,
// the cross block at the other, the opponents and the robot between. The interior holds the
// monument and the command interface.
#pragma once

#include <cstdint>

// The robot: its facing 1 up, 2 right, 3 down, 4 left; armour adds 4 ([や]) or 8 ([ひ]).
constexpr int RobotFirst = 1;
constexpr int RobotLast = 12;
constexpr int FacingUp = 1;
constexpr int FacingRight = 2;
constexpr int FacingDown = 3;
constexpr int FacingLeft = 4;
constexpr int ArmourYa = 4;
constexpr int ArmourHi = 8;
inline bool IsRobot(int v) { return v >= RobotFirst && v <= RobotLast; }
inline int FacingOf(int v) { return (v - 1) % 4 + 1; }

constexpr int OpponentYa = 0x0D;
constexpr int OpponentHi = 0x0E;
inline bool IsOpponent(int v) { return v == OpponentYa || v == OpponentHi; }

constexpr int CrossBlock = 0x10;
constexpr int MonumentCell = 0x18;
constexpr int GoalCell = 0x19;
constexpr int ListHeaderA = 0x1F;
constexpr int ListHeaderB = 0x20;
constexpr int HintButtonCell = 0x25;
constexpr int RegisterButtonCell = 0x26;
// The list item of command c is ListItemBase + c, a registered command RegisteredBase + c.
constexpr int ListItemBase = 0x28;
constexpr int RegisteredBase = 0x50;
// A press refused by the pair rule, or any press while the program runs.
constexpr int RefusedPick = 0x66;
// (7,7) holds TransformBase + k, the ring transform k (1 to 7) of the stage.
constexpr int TransformBase = 0x67;

constexpr int CellIndex(int row, int col) { return 9 * row + col; }
constexpr int CountCellIndex = CellIndex(1, 4);      // the registration count
constexpr int TransformCellIndex = CellIndex(7, 7);  // the transform, also the rules button
constexpr int MonumentIndex = CellIndex(4, 4);

// CommandCode.
constexpr int CmdNone = 0;
constexpr int CmdForward = 1;       // すすむ
constexpr int CmdBack = 2;          // もどる
constexpr int CmdTakeFront = 3;     // まえからとる
constexpr int CmdTakeBack = 4;      // うしろからとる
constexpr int CmdPutFront = 5;      // まえにおく
constexpr int CmdPutBack = 6;       // うしろにおく
constexpr int CmdEnd = 7;           // おわり
constexpr int CmdTurnRight = 10;    // みぎにむく
constexpr int CmdSalute = 11;       // けいれい
constexpr int CmdRespect1 = 12;     // けいいｘ１ .. けいいｘ５: 12 to 16
constexpr int CmdRespect5 = 16;
constexpr int CmdApology1 = 17;     // しゃいｘ１ .. しゃいｘ５: 17 to 21
constexpr int CmdApology5 = 21;
constexpr int CommandCodes = 22;
