/*
 * Plays the line game forward and searches it for the shortest program. RobotHalf applies one
 * command to a LineState and reports whether play goes on, fails or has reached home.
 * OpponentsPass moves every opponent once, and is run only after the second half of each turn.
 * PlanProgram searches breadth-first over the allowed commands, alternating A and B halves,
 * dropping states already seen and failed branches. It rebuilds the program by following parent
 * links back from the first node that reaches home.
 */
#include "tests/play/class4_planner.h"

#include <map>
#include <queue>

namespace line_play {

namespace {

constexpr int LastPlace = LinePlaces - 1;
// Each half is one command, so this cap is the 20-command limit of a program.
constexpr int MaxHalves = 20;

// The outcome of a half or of the opponents' pass.
constexpr int GoesOn = 0;
constexpr int Failed = 1;
constexpr int Home = 2;

// Foot and hand commands form the two groups the pair rule checks: one turn's halves may not both
// come from the same group.
bool Foot(int cmd) { return cmd == CmdForward || cmd == CmdBack; }
bool Hand(int cmd) { return cmd >= CmdTakeFront && cmd <= CmdPutBack; }

// Counts every fallen figure, on either side; salutes and respect are measured against this total.
int Fallen(const LineState& s) { return s.selfCount + s.otherCount; }

// Changes s in place, so callers pass a copy. Place 0 is the goal, so "front" is one place toward
// it.
int RobotHalf(LineState& s, int cmd, const LineRules& rules)
{
    const int front = s.robot - 1;
    const int back = s.robot + 1;
    const bool facing = s.turnsDone == rules.neededTurns;
    switch (cmd) {
    case CmdForward:
    case CmdBack: {
        const int to = cmd == CmdForward ? front : back;
        // Walking off either end of the line fails.
        if (to < 0 || to > LastPlace)
            return Failed;
        const int there = s.opponents[to];
        if (there != PlaceEmpty) {
            // Bare, or [や] armour meeting a [ひ], loses the clash.
            if (s.armour == PlaceEmpty || (s.armour == PlaceArrow && there == PlaceFire))
                return Failed;
            if (s.armour == there) {
                s.armour = PlaceEmpty;
                s.selfCount += 2;
            } else {
                s.selfCount += 1;  // a [ひ] robot beats a [や]
            }
            s.opponents[to] = PlaceEmpty;
        }
        s.robot = to;
        break;
    }
    case CmdTakeFront:
    case CmdTakeBack: {
        const int at = cmd == CmdTakeFront ? front : back;
        if (s.armour != PlaceEmpty || at < 0 || at > LastPlace || s.opponents[at] == PlaceEmpty)
            return Failed;
        s.armour = s.opponents[at];
        s.opponents[at] = PlaceEmpty;
        break;
    }
    case CmdPutFront:
    case CmdPutBack: {
        const int at = cmd == CmdPutFront ? front : back;
        // An opponent put on the × corner would have nowhere to walk.
        if (s.armour == PlaceEmpty || at < 0 || at >= LastPlace)
            return Failed;
        const int put = s.armour;
        const int there = s.opponents[at];
        s.armour = PlaceEmpty;
        if (there == put) {
            s.opponents[at] = PlaceEmpty;
            s.selfCount += 2;
        } else if (there != PlaceEmpty) {
            // [や] on [ひ]: the armour is lost; [ひ] on [や]: the [や] falls.
            s.opponents[at] = PlaceFire;
            s.selfCount += 1;
        } else {
            s.opponents[at] = static_cast<std::int8_t>(put);
        }
        break;
    }
    case CmdTurnRight:
        if (s.turnsDone >= rules.neededTurns)
            return Failed;
        ++s.turnsDone;
        break;
    case CmdSalute:
        if (!facing || Fallen(s) == 0)
            return Failed;
        ++s.salutes;
        break;
    default:
        if (cmd >= CmdRespect1 && cmd < CmdRespect1 + 5) {
            // The command's number is its amount: Respect3 adds 3. With 3 fallen and 2 given,
            // Respect1 passes and Respect2 fails.
            if (!facing || Fallen(s) == 0 || s.respect + (cmd - CmdRespect1 + 1) > Fallen(s))
                return Failed;
            s.respect += cmd - CmdRespect1 + 1;
        } else if (cmd >= CmdApology1 && cmd < CmdApology1 + 5) {
            if (!facing || s.selfCount == 0 || s.apology + (cmd - CmdApology1 + 1) > s.selfCount)
                return Failed;
            s.apology += cmd - CmdApology1 + 1;
        } else if (cmd != CmdNone) {
            return Failed;
        }
    }
    // Home needs the robot on place 0 with its armour put down. Only then are the level's
    // conditions checked.
    if (s.robot != 0 || s.armour != PlaceEmpty)
        return GoesOn;
    if (rules.level >= 1 && Fallen(s) > 0 && s.salutes == 0)
        return Failed;
    if (rules.level >= 2 && Fallen(s) > 0 && s.respect != Fallen(s))
        return Failed;
    if (rules.level >= 3 && s.selfCount > 0 && s.apology != s.selfCount)
        return Failed;
    return Home;
}

// Every opponent once, in the order of the board pass: a [や] shoots at the robot when
// nothing stands between, then each steps toward ×. Steps land after the pass; what falls
// falls at once.
int OpponentsPass(LineState& s, const LineRules& rules)
{
    constexpr int Nothing = 0;
    constexpr int Leaves = 3;
    constexpr int BareRobot = 4;
    // Collects each place's new content during the pass and applies it only at the end. write
    // refuses to cover a place an opponent has already moved into, so a later "leaves" cannot
    // erase it.
    std::array<int, LinePlaces> under{};
    auto holdsOpponent = [&](int p) { return under[p] == PlaceArrow || under[p] == PlaceFire; };
    auto write = [&](int p, int v) {
        if (!holdsOpponent(p))
            under[p] = v;
    };
    bool shotHit = false;
    for (int p : rules.passOrder) {
        const int kind = s.opponents[p];
        if (kind == PlaceEmpty)
            continue;
        // At most one [や] shoots per pass. It looks toward the × corner and stops at the first
        // opponent it meets.
        if (kind == PlaceArrow && !shotHit) {
            for (int q = p + 1; q <= LastPlace; ++q) {
                if (s.opponents[q] != PlaceEmpty)
                    break;
                if (q != s.robot)
                    continue;
                shotHit = true;
                if (s.armour == PlaceEmpty)
                    return Failed;
                // [や] armour absorbs the shot and is lost, counting 2; [ひ] armour keeps itself and
                // counts 1. The shooter falls in both cases.
                s.otherCount += s.armour == PlaceArrow ? 2 : 1;
                if (s.armour == PlaceArrow)
                    s.armour = PlaceEmpty;
                s.opponents[p] = PlaceEmpty;
                break;
            }
            if (s.opponents[p] == PlaceEmpty)
                continue;
        }
        const int t = p + 1;
        // An opponent already on place 8 has nowhere to step.
        if (t > LastPlace)
            return Failed;
        if (t == s.robot) {
            if (s.armour == PlaceEmpty || (kind == PlaceFire && s.armour == PlaceArrow))
                return Failed;
            if (s.armour == kind) {
                // The armour's loss is recorded here and applied after the pass.
                under[t] = BareRobot;
                s.otherCount += 2;
            } else {
                s.otherCount += 1;  // a [や] falls on a [ひ] robot
            }
            write(p, Leaves);
            s.opponents[p] = PlaceEmpty;
            continue;
        }
        write(t, kind);
        write(p, Leaves);
        // An opponent that reaches the × corner ends the game in failure.
        if (holdsOpponent(t) && t == LastPlace)
            return Failed;
    }
    for (int p = 0; p < LinePlaces; ++p) {
        if (under[p] == Leaves)
            s.opponents[p] = PlaceEmpty;
        else if (under[p] == BareRobot)
            s.armour = PlaceEmpty;
        else if (under[p] != Nothing)
            s.opponents[p] = static_cast<std::int8_t>(under[p]);
    }
    return GoesOn;
}

std::vector<int> Candidates(std::uint32_t level)
{
    // Level 0 offers these 7 commands, and each level adds more, up to 19 at level 3.
    std::vector<int> cmds = {CmdNone, CmdForward, CmdBack, CmdTakeFront, CmdTakeBack, CmdPutFront, CmdPutBack};
    if (level >= 1) {
        cmds.push_back(CmdTurnRight);
        cmds.push_back(CmdSalute);
    }
    if (level >= 2)
        for (int n = 0; n < 5; ++n)
            cmds.push_back(CmdRespect1 + n);
    if (level >= 3)
        for (int n = 0; n < 5; ++n)
            cmds.push_back(CmdApology1 + n);
    return cmds;
}

struct SearchNode {
    LineState state;
    int halves;  // commands so far
    int lastCmd;
    int parent;
};

}  // namespace

std::vector<int> PlanProgram(const LineState& start, const LineRules& rules)
{
    const std::vector<int> cmds = Candidates(rules.level);
    // The root has parent -1, and the rebuild loop stops at that value.
    std::vector<SearchNode> nodes = {{start, 0, CmdNone, -1}};
    // A state seen at the start of an A half, or of a B half after a command of a group.
    std::map<std::pair<LineState, int>, bool> seen;
    std::queue<int> open;
    open.push(0);
    while (!open.empty()) {
        const int at = open.front();
        open.pop();
        // Copied rather than referenced, because push_back below can reallocate nodes.
        const SearchNode node = nodes[at];
        if (node.halves >= MaxHalves)
            continue;
        const bool halfB = node.halves % 2 == 1;
        for (int cmd : cmds) {
            if (halfB && ((Foot(node.lastCmd) && Foot(cmd)) || (Hand(node.lastCmd) && Hand(cmd))))
                continue;
            LineState s = node.state;
            const int outcome = RobotHalf(s, cmd, rules);
            if (outcome == Failed)
                continue;
            nodes.push_back({s, node.halves + 1, cmd, at});
            // Home is checked before the opponents move, so a program may end in either half.
            // Breadth-first order makes the first one found the shortest.
            if (outcome == Home) {
                std::vector<int> program;
                for (int n = static_cast<int>(nodes.size()) - 1; nodes[n].parent >= 0; n = nodes[n].parent)
                    program.insert(program.begin(), nodes[n].lastCmd);
                return program;
            }
            if (halfB && OpponentsPass(nodes.back().state, rules) == Failed) {
                nodes.pop_back();
                continue;
            }
            // After an A half, the group of its command shapes which commands B may use, so it is
            // part of the key. After a B half the key uses -1.
            const int group = halfB ? -1 : Foot(cmd) ? 1 : Hand(cmd) ? 2 : 0;
            if (!seen.emplace(std::make_pair(nodes.back().state, group), true).second) {
                nodes.pop_back();
                continue;
            }
            open.push(static_cast<int>(nodes.size()) - 1);
        }
    }
    return {};
}

}  // namespace line_play
