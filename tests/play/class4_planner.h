// しょうめんとっぱぁ worked out on paper: the line of play as a row of nine places from the
// goal (0) to the × corner (8), the rules of a turn (the robot's two halves, then every
// opponent once) played forward, and a breadth-first search for the shortest program that
// brings the robot home under the level's conditions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace line_play {

// Commands, by their codes.
constexpr int CmdNone = 0;
constexpr int CmdForward = 1;
constexpr int CmdBack = 2;
constexpr int CmdTakeFront = 3;
constexpr int CmdTakeBack = 4;
constexpr int CmdPutFront = 5;
constexpr int CmdPutBack = 6;
constexpr int CmdEnd = 7;
constexpr int CmdTurnRight = 10;
constexpr int CmdSalute = 11;
constexpr int CmdRespect1 = 12;  // to 16: respect x1 to x5
constexpr int CmdApology1 = 17;  // to 21: apology x1 to x5

// What stands on a place of the line.
constexpr int PlaceEmpty = 0;
constexpr int PlaceArrow = 1;  // a [や] opponent
constexpr int PlaceFire = 2;   // a [ひ] opponent

constexpr int LinePlaces = 9;

struct LineState {
    std::array<std::int8_t, LinePlaces> opponents{};  // PlaceEmpty, PlaceArrow or PlaceFire
    int robot = 6;                                     // its place
    int armour = PlaceEmpty;                           // none, [や] or [ひ]
    int selfCount = 0;
    int otherCount = 0;
    int salutes = 0;
    int respect = 0;
    int apology = 0;
    int turnsDone = 0;
    auto operator<=>(const LineState&) const = default;
};

struct LineRules {
    std::uint32_t level = 0;
    int neededTurns = 1;
    // The board pass meets the places in this order (board cells row by row).
    std::array<int, LinePlaces> passOrder{};
};

// The shortest program (at most 20 commands, the pair rule kept) that reaches the goal;
// empty when there is none.
std::vector<int> PlanProgram(const LineState& start, const LineRules& rules);

}  // namespace line_play
