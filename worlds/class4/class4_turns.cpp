// The turn play of class 4: the phase clock, the robot's halves, the opponents' pass and
// the merge of their moves.
#include "worlds/class4/class4_turns.h"

#include <cstring>

#include "frame/platform.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_goal.h"
#include "worlds/class4/class4_play.h"
#include "worlds/points_failures.h"
#include "worlds/runner_texts_table.h"

namespace {

// A cell some steps along the line from another; it may lie off the board (the robot at
// the end of its line, an opponent on the cross corner), and then nothing may touch it.
struct LineCell {
    int row;
    int col;
    bool onBoard;
};

LineCell Along(int row, int col, LineStep step, int times)
{
    const int r = row + times * step.row;
    const int c = col + times * step.col;
    return {r, c, r >= 0 && r < BoardRows && c >= 0 && c < BoardCols};
}

std::uint8_t& BoardAt(RunnerFrame& frame, int row, int col) { return frame.StageBoard[CellIndex(row, col)]; }

// None (0), ArmourYa or ArmourHi.
int ArmourOf(int robot) { return robot <= FacingLeft ? 0 : robot <= FacingLeft + ArmourYa ? ArmourYa : ArmourHi; }
int OpponentOfArmour(int armour) { return armour == ArmourYa ? OpponentYa : OpponentHi; }
int FallenTotal(const Class4TurnState& s) { return s.SelfCount + s.OtherCount; }
bool FacingMonument(const Class4TurnState& s) { return s.TurnsDone == s.NeededTurns; }

// The failure is recorded and shown with the monument on the acting piece's start cell;
// the program stops and the rest of the pass is skipped. After a failed save the frame
// leaves at once and nothing more is done here.
void Fail(RunnerFrame& frame, ProgressRecord& record, int row, int col, int reason, int actorRow, int actorCol)
{
    if (FailRecord(frame, record, row, col, reason, false) != 0) return;
    MarkRingRebuild();
    BoardAt(frame, actorRow, actorCol) = MonumentCell;
    Program().ProgramRunning = 0;
    TurnState().passJumped = 1;
}

// A command of the robot at (row, col). False when it recorded a failure; otherwise
// (row, col) is where the robot stands afterwards.
struct RobotTurn {
    RunnerFrame& frame;
    ProgressRecord& record;
    int startRow;
    int startCol;
    int row;
    int col;

    std::uint8_t& Start() { return BoardAt(frame, startRow, startCol); }
    LineCell Front() const { return Along(startRow, startCol, TurnState().LineDirection, 1); }
    LineCell Back() const { return Along(startRow, startCol, TurnState().LineDirection, -1); }
    bool FailAt(int r, int c, int reason)
    {
        Fail(frame, record, r, c, reason, startRow, startCol);
        return false;
    }
    bool FailAtStart(int reason) { return FailAt(startRow, startCol, reason); }
};

bool Move(RobotTurn& t, LineCell to)
{
    Class4TurnState& s = TurnState();
    const int robot = t.Start();
    // Off the end of the line the robot runs into the edge of the board.
    if (!to.onBoard) return t.FailAtStart(FailCrash);
    std::uint8_t& target = BoardAt(t.frame, to.row, to.col);
    int moved = robot;
    if (IsOpponent(target)) {
        const int armour = ArmourOf(robot);
        if (armour != 0 && target == OpponentOfArmour(armour)) {
            moved = FacingOf(robot);  // あいうち
            s.SelfCount += 2;
        } else if (armour == ArmourHi && target == OpponentYa) {
            s.SelfCount += 1;
        } else {
            t.Start() = 0;
            return t.FailAt(to.row, to.col, FailCrash);
        }
    }
    target = static_cast<std::uint8_t>(moved);
    t.Start() = 0;
    t.row = to.row;
    t.col = to.col;
    return true;
}

bool Take(RobotTurn& t, LineCell from)
{
    if (ArmourOf(t.Start()) != 0) return t.FailAtStart(FailAlreadyArmoured);
    // Nothing lies beyond the end of the line to take.
    if (!from.onBoard) return t.FailAtStart(FailNothingToTake);
    std::uint8_t& cell = BoardAt(t.frame, from.row, from.col);
    if (!IsOpponent(cell)) return t.FailAt(from.row, from.col, FailNothingToTake);
    t.Start() = static_cast<std::uint8_t>(t.Start() + (cell == OpponentYa ? ArmourYa : ArmourHi));
    cell = 0;
    return true;
}

bool Put(RobotTurn& t, LineCell to)
{
    Class4TurnState& s = TurnState();
    const int armour = ArmourOf(t.Start());
    if (armour == 0) return t.FailAtStart(FailNoArmourToPut);
    t.Start() = static_cast<std::uint8_t>(FacingOf(t.Start()));
    // Put beyond the end of the line, the armour falls off the board and is simply gone.
    if (!to.onBoard) return true;
    std::uint8_t& cell = BoardAt(t.frame, to.row, to.col);
    const int same = OpponentOfArmour(armour);
    if (cell == same) {
        cell = 0;
        s.SelfCount += 2;
    } else if (IsOpponent(cell)) {
        // A [や] put on a [ひ] is lost; a [ひ] put on a [や] beats it and stays.
        if (armour == ArmourHi) cell = OpponentHi;
        s.SelfCount += 1;
    } else {
        cell = static_cast<std::uint8_t>(same);
    }
    return true;
}

// けいい and しゃい: n units, each one only while the total stays within its limit.
bool AddUnits(RobotTurn& t, int& total, int units, int limit, int reasonTooMany)
{
    for (int i = 0; i < units; ++i) {
        if (total + 1 > limit) return t.FailAtStart(reasonTooMany);
        ++total;
    }
    return true;
}

bool RunCommand(RobotTurn& t, int cmd)
{
    Class4TurnState& s = TurnState();
    switch (cmd) {
    case CmdForward:
        return Move(t, t.Front());
    case CmdBack:
        return Move(t, t.Back());
    case CmdTakeFront:
        return Take(t, t.Front());
    case CmdTakeBack:
        return Take(t, t.Back());
    case CmdPutFront:
        return Put(t, t.Front());
    case CmdPutBack:
        return Put(t, t.Back());
    case CmdEnd:
        return t.FailAtStart(FailNotReached);
    case CmdTurnRight:
        if (s.TurnsDone >= s.NeededTurns) return t.FailAtStart(FailOverTurned);
        ++s.TurnsDone;
        return true;
    case CmdSalute:
        if (!FacingMonument(s)) return t.FailAtStart(FailSaluteNotFacing);
        if (FallenTotal(s) == 0) return t.FailAtStart(FailSaluteTooEarly);
        ++s.SaluteCount;
        return true;
    default:
        break;
    }
    if (cmd >= CmdRespect1 && cmd <= CmdRespect5) {
        if (!FacingMonument(s)) return t.FailAtStart(FailRespectNotFacing);
        if (FallenTotal(s) == 0) return t.FailAtStart(FailRespectTooEarly);
        return AddUnits(t, s.RespectTotal, cmd - CmdSalute, FallenTotal(s), FailRespectTooMany);
    }
    if (cmd >= CmdApology1 && cmd <= CmdApology5) {
        if (!FacingMonument(s)) return t.FailAtStart(FailApologyNotFacing);
        if (s.SelfCount == 0) return t.FailAtStart(FailApologyNoneDefeated);
        return AddUnits(t, s.ApologyTotal, cmd - CmdRespect5, s.SelfCount, FailApologyTooMany);
    }
    return true;  // なし and the codes without a command
}

// The first half fixes the line from the robot's facing, and how many right turns bring
// it round to face the monument from its edge.
void FixLine(int facing, int row, int col)
{
    Class4TurnState& s = TurnState();
    switch (facing) {
    case FacingUp:
        s.LineDirection = {-1, 0};
        s.NeededTurns = col != 0 ? 3 : 1;
        break;
    case FacingRight:
        s.LineDirection = {0, 1};
        s.NeededTurns = row != 0 ? 3 : 1;
        break;
    case FacingDown:
        s.LineDirection = {1, 0};
        s.NeededTurns = col == 0 ? 3 : 1;
        break;
    default:
        s.LineDirection = {0, -1};
        s.NeededTurns = row == 0 ? 3 : 1;
        break;
    }
}

void RobotHalf(RunnerFrame& frame, ProgressRecord& record, int row, int col)
{
    Class4TurnState& s = TurnState();
    if (!LineFixed(s)) FixLine(FacingOf(BoardAt(frame, row, col)), row, col);
    s.RobotActed = 1;
    s.HalfActed = s.HalfIndex + 1;

    RobotTurn t{frame, record, row, col, row, col};
    if (!RunCommand(t, Program().CommandProgram[2 * s.TurnIndex + s.HalfIndex])) return;

    const ArrivalCounts counts{s.SelfCount, s.OtherCount, s.SaluteCount, s.RespectTotal, s.ApologyTotal};
    const int judged = JudgeRobotCell(record.level, t.row, t.col, BoardAt(frame, t.row, t.col), counts);
    if (judged == GoalReached) {
        ReachGoal(frame, record, t.row, t.col);
        s.passJumped = 1;
        return;
    }
    if (judged != ProgramGoesOn) {
        t.FailAtStart(judged);
        return;
    }
    if (s.HalfIndex == 0) {
        s.HalfIndex = 1;
        return;
    }
    // Ten turns at most: a program of twenty commands never reaches its おわり.
    if (s.TurnIndex == LastTurn) {
        t.FailAtStart(FailNotReached);
        return;
    }
    s.HalfIndex = 0;
    ++s.TurnIndex;
}

// A move of the pass waits in UnderBoard; an opponent that has already moved into a cell
// is not wiped out by the departure of that cell's old occupant.
void Defer(int row, int col, int value)
{
    std::uint8_t& under = TurnState().UnderBoard[CellIndex(row, col)];
    if (!IsOpponent(under)) under = static_cast<std::uint8_t>(value);
}

bool AtLineEnd(const Class4TurnState& s, LineCell cell)
{
    if (s.LineDirection.row == 0) return cell.col == 0 || cell.col == BoardCols - 1;
    return cell.row == 0 || cell.row == BoardRows - 1;
}

// An opponent at (row, col) steps toward the cross end.
void OpponentStep(RunnerFrame& frame, ProgressRecord& record, int row, int col, int kind)
{
    Class4TurnState& s = TurnState();
    const LineCell t = Along(row, col, s.LineDirection, -1);
    // Standing on the cross corner already (armour put there), it is home.
    if (!t.onBoard) {
        Fail(frame, record, row, col, FailOpponentHome, row, col);
        return;
    }
    std::uint8_t& target = BoardAt(frame, t.row, t.col);
    std::uint8_t& start = BoardAt(frame, row, col);
    if (IsRobot(target)) {
        const int armour = ArmourOf(target);
        if (armour == 0 || (kind == OpponentHi && armour == ArmourYa)) {
            target = static_cast<std::uint8_t>(kind);
            start = 0;
            Fail(frame, record, t.row, t.col, FailCaught, row, col);
            return;
        }
        if (kind == OpponentOfArmour(armour)) {
            Defer(t.row, t.col, FacingOf(target));  // あいうち
            s.OtherCount += 2;
        } else {
            s.OtherCount += 1;  // a [や] against [ひ] armour falls
        }
        Defer(row, col, MonumentCell);
        start = 0;
        return;
    }
    Defer(t.row, t.col, kind);
    Defer(row, col, MonumentCell);
    const int arrived = s.UnderBoard[CellIndex(t.row, t.col)];
    if (IsOpponent(arrived) && AtLineEnd(s, t)) {
        target = static_cast<std::uint8_t>(arrived);
        start = 0;
        Fail(frame, record, t.row, t.col, FailOpponentHome, row, col);
    }
}

// A [や] shoots toward the cross end first: the first piece in its way stops the shot.
void Shoot(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class4TurnState& s = TurnState();
    LineCell p{};
    for (int j = 1;; ++j) {
        p = Along(row, col, s.LineDirection, -j);
        if (!p.onBoard || IsOpponent(BoardAt(frame, p.row, p.col))) return;
        if (IsRobot(BoardAt(frame, p.row, p.col))) break;
    }
    s.ShotHit = 1;
    const int red = InkColor(Ink::Red);
    DrawLine(30 + 40 * col, 110 + 40 * row, 30 + 40 * p.col, 110 + 40 * p.row, red);
    std::uint8_t& robot = BoardAt(frame, p.row, p.col);
    const int armour = ArmourOf(robot);
    if (armour == 0) {
        robot = OpponentYa;
        DrawCellPicture(p.row, p.col, resources.graphBox1);
        Fail(frame, record, p.row, p.col, FailShot, row, col);
        return;
    }
    if (armour == ArmourYa) {
        robot = static_cast<std::uint8_t>(FacingOf(robot));
        DrawCellPicture(p.row, p.col, resources.graphBox1);
        s.OtherCount += 2;
    } else {
        s.OtherCount += 1;
    }
    BoardAt(frame, row, col) = 0;
    DrawCellPicture(row, col, resources.graphBox1);
}

void OpponentPass(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    const int kind = BoardAt(frame, row, col);
    if (kind == OpponentYa && TurnState().ShotHit == 0) {
        Shoot(frame, record, resources, row, col);
        if (frame.saveFailed || TurnState().passJumped) return;
        if (BoardAt(frame, row, col) != OpponentYa) return;  // it fell in its own shot
    }
    OpponentStep(frame, record, row, col, kind);
}

void MergeUnderBoard(RunnerFrame& frame)
{
    Class4TurnState& s = TurnState();
    for (int i = 0; i < BoardCells; ++i) {
        if (s.UnderBoard[i] == 0) continue;
        frame.StageBoard[i] = s.UnderBoard[i] == MonumentCell ? 0 : s.UnderBoard[i];
        s.UnderBoard[i] = 0;
    }
}

void NextTurnPhase()
{
    Class4TurnState& s = TurnState();
    switch (s.TurnPhase) {
    case WaitingHalfA:
        if (s.phase == PhaseHalfA && s.HalfActed == 1) s.TurnPhase = WaitingHalfB;
        break;
    case WaitingHalfB:
        if (s.phase == PhaseHalfB && s.HalfActed == 2) s.TurnPhase = WaitingOpponents;
        break;
    case WaitingOpponents:
        if (s.phase == PhaseOpponents && s.OpponentsActed == 1) s.TurnPhase = WaitingPause;
        break;
    case WaitingPause:
        if (s.phase == PhasePause && s.OpponentsActed == 2) s.TurnPhase = TurnOver;
        break;
    default:
        s.TurnPhase = WaitingHalfA;
        break;
    }
}

}  // namespace

Class4TurnState& TurnState()
{
    static Class4TurnState state;
    return state;
}

void TurnClock()
{
    Class4TurnState& s = TurnState();
    s.PhaseCounter = s.PhaseCounter == 0 ? PhaseCounterTop : s.PhaseCounter - 1;
    s.ShotHit = 0;
    s.phase = s.PhaseCounter % PhaseLength;
    s.RobotActed = 0;
    s.HalfActed = 0;
    s.OpponentsActed = 0;
    s.passJumped = 0;
}

int PhaseCounterValue() { return TurnState().PhaseCounter; }

void SimulateCell(RunnerFrame& frame, ProgressRecord& record, ScreenResources& resources, int row, int col)
{
    Class4TurnState& s = TurnState();
    if (Program().ProgramRunning != 1 || s.passJumped) return;
    const int value = BoardAt(frame, row, col);
    if ((s.phase == PhaseHalfA && s.TurnPhase == WaitingHalfA && s.HalfIndex == 0) ||
        (s.phase == PhaseHalfB && s.TurnPhase == WaitingHalfB && s.HalfIndex == 1)) {
        if (IsRobot(value) && s.RobotActed == 0) RobotHalf(frame, record, row, col);
        return;
    }
    if (!LineFixed(s)) return;
    if (s.phase == PhaseOpponents && s.TurnPhase == WaitingOpponents) {
        if (IsOpponent(value)) {
            OpponentPass(frame, record, resources, row, col);
            s.OpponentsActed = 1;
        }
        // The pass completes also when no opponent is left.
        if (row == BoardRows - 1 && col == BoardCols - 1) s.OpponentsActed = 1;
    } else if (s.phase == PhasePause && s.TurnPhase == WaitingPause) {
        s.OpponentsActed = 2;
    }
}

bool PassJumped() { return TurnState().passJumped != 0; }

void AfterPass(RunnerFrame& frame, ProgressRecord&)
{
    NextTurnPhase();
    MergeUnderBoard(frame);
}

void PlayReset()
{
    Class4TurnState& s = TurnState();
    s.TurnIndex = 0;
    s.HalfIndex = 0;
    s.TurnPhase = WaitingHalfA;
    s.ShotHit = 0;
    s.LineDirection = {0, 0};
    s.NeededTurns = 0;
    s.SelfCount = 0;
    s.OtherCount = 0;
    s.TurnsDone = 0;
    s.SaluteCount = 0;
    s.RespectTotal = 0;
    s.ApologyTotal = 0;
}

void ClearUnderBoard() { std::memset(TurnState().UnderBoard, 0, sizeof TurnState().UnderBoard); }
