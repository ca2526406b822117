#include "worlds/class4/class4_turns.h"

#include <string>
#include <vector>

#include "tests/worlds/class4/class4_play_support.h"
#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_goal.h"
#include "worlds/class4/class4_play.h"

namespace {

constexpr int NoFailure = 0;

// A case played from a fresh turn state: one line, one program, what the line holds after.
struct LineCase {
    const char* before;
    std::vector<int> program;
    const char* after;
    int count;   // SelfCount or OtherCount, as the test says
    int reason;  // NoFailure, or the failure recorded
    int marked;  // line index of the marked cell
};

class Class4TurnsTest : public Class4PlayTest {
protected:
    void ExpectOutcome(const LineCase& c)
    {
        if (c.reason == NoFailure) {
            EXPECT_EQ(frame.FailurePending, 0);
            EXPECT_EQ(Program().ProgramRunning, 1);
        } else {
            EXPECT_TRUE(Failed(c.reason, At(c.marked)))
                << "reason " << frame.TimedMessage.reason << " at (" << frame.TimedMessage.row << ","
                << frame.TimedMessage.col << ")";
            EXPECT_EQ(Program().ProgramRunning, 0);
            EXPECT_TRUE(PassJumped());
        }
    }

    // The board outside the line is as laid: nothing was written past the line's ends.
    void ExpectOnlyTheLineTouched()
    {
        for (int r = 0; r < BoardRows; ++r) {
            for (int c = 0; c < BoardCols; ++c) {
                bool onLine = false;
                for (int i = 0; i < 9; ++i) onLine = onLine || (At(i).row == r && At(i).col == c);
                if (onLine) continue;
                const int expected = CellIndex(r, c) == MonumentIndex ? MonumentCell : 0;
                EXPECT_EQ(frame.StageBoard[CellIndex(r, c)], expected) << r << "," << c;
            }
        }
    }
};

TEST_F(Class4TurnsTest, TheRobotMeetsWhatItEntersTakesAndPuts)
{
    // The robot stands on line cell 6 (5 in front, 7 behind), unless the line says otherwise.
    const LineCase cases[] = {
        // Moves: armour against the cell entered.
        {"G.....R.X", {CmdForward}, "G....R..X", 0, NoFailure, 0},
        {"G....yR.X", {CmdForward}, "G....yM.X", 0, FailCrash, 5},
        {"G....hR.X", {CmdForward}, "G....hM.X", 0, FailCrash, 5},
        {"G....yY.X", {CmdForward}, "G....R..X", 2, NoFailure, 0},
        {"G....hY.X", {CmdForward}, "G....hM.X", 0, FailCrash, 5},
        {"G....yH.X", {CmdForward}, "G....H..X", 1, NoFailure, 0},
        {"G....hH.X", {CmdForward}, "G....R..X", 2, NoFailure, 0},
        {"G......RX", {CmdBack}, "G.......R", 0, NoFailure, 0},
        // Takes.
        {"G....yR.X", {CmdTakeFront}, "G.....Y.X", 0, NoFailure, 0},
        {"G.....RhX", {CmdTakeBack}, "G.....H.X", 0, NoFailure, 0},
        {"G....yY.X", {CmdTakeFront}, "G....yM.X", 0, FailAlreadyArmoured, 6},
        {"G.....R.X", {CmdTakeFront}, "G.....M.X", 0, FailNothingToTake, 5},
        {"G......RX", {CmdTakeBack}, "G......MX", 0, FailNothingToTake, 8},
        // Puts.
        {"G....yR.X", {CmdPutFront}, "G....yM.X", 0, FailNoArmourToPut, 6},
        {"G....yY.X", {CmdPutFront}, "G.....R.X", 2, NoFailure, 0},
        {"G....hY.X", {CmdPutFront}, "G....hR.X", 1, NoFailure, 0},
        {"G.....Y.X", {CmdPutFront}, "G....yR.X", 0, NoFailure, 0},
        {"G....hH.X", {CmdPutFront}, "G.....R.X", 2, NoFailure, 0},
        {"G....yH.X", {CmdPutFront}, "G....hR.X", 1, NoFailure, 0},
        {"G......HX", {CmdPutBack}, "G......Rh", 0, NoFailure, 0},
    };
    for (int k : {0, 1, 4}) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string("k ") + std::to_string(k) + " " + c.before + " cmd " +
                         std::to_string(c.program[0]));
            Fresh(k, c.before, c.program);
            RunHalf();
            EXPECT_EQ(Line(), c.after);
            EXPECT_EQ(TurnState().SelfCount, c.count);
            EXPECT_EQ(TurnState().OtherCount, 0);
            ExpectOutcome(c);
            ExpectOnlyTheLineTouched();
        }
    }
}

TEST_F(Class4TurnsTest, TheOpponentsPassInBoardOrder)
{
    struct PassCase {
        LineCase c;
        const char* afterMirrored;  // k = 1 visits the line from the other end
        int otherMirrored;
    };
    // The robot keeps still (なし, なし); then every opponent acts once.
    const std::vector<int> still = {CmdNone, CmdNone};
    const PassCase cases[] = {
        // The [ひ] beside the robot vanishes with its armour; the bare robot shows only after
        // the pass, so a [や] acting later still finds it armoured and falls to it.
        {{"G..y.hH.X", still, "G...y.R.X", 2, NoFailure, 0}, "G.....R.X", 3},
        // Shots: over empty cells, blocked by an opponent, at each armour.
        {{"G.y...H.X", still, "G.....H.X", 1, NoFailure, 0}, nullptr, 0},
        {{"G..yy.H.X", still, "G...y.H.X", 1, NoFailure, 0}, nullptr, 0},
        {{"G...y.R.X", still, "G...M.y.X", 0, FailShot, 6}, nullptr, 0},
        {{"G...y.Y.X", still, "G.....R.X", 2, NoFailure, 0}, nullptr, 0},
        {{"G...y.H.X", still, "G.....H.X", 1, NoFailure, 0}, nullptr, 0},
        // [ひ] steps onto the robot.
        {{"G....hR.X", still, "G....Mh.X", 0, FailCaught, 6}, nullptr, 0},
        {{"G....hY.X", still, "G....Mh.X", 0, FailCaught, 6}, nullptr, 0},
        {{"G....hH.X", still, "G.....R.X", 2, NoFailure, 0}, nullptr, 0},
        // Steps one behind the other: the first mover is not wiped out by the second.
        {{"G.hh..H.X", still, "G..hh.H.X", 0, NoFailure, 0}, nullptr, 0},
        // An opponent behind the robot walks into the cross corner.
        {{"G.....HhX", still, "G.....H.h", 0, FailOpponentHome, 8}, nullptr, 0},
        // No opponent left: the pass completes all the same.
        {{"G.....R.X", still, "G.....R.X", 0, NoFailure, 0}, nullptr, 0},
    };
    for (int k : {0, 1}) {
        for (const PassCase& p : cases) {
            LineCase c = p.c;
            if (k == 1 && p.afterMirrored) {
                c.after = p.afterMirrored;
                c.count = p.otherMirrored;
            }
            SCOPED_TRACE(std::string("k ") + std::to_string(k) + " " + c.before);
            Fresh(k, c.before, c.program);
            RunOpponents();
            EXPECT_EQ(Line(), c.after);
            EXPECT_EQ(TurnState().OtherCount, c.count);
            EXPECT_EQ(TurnState().SelfCount, 0);
            ExpectOutcome(c);
            ExpectOnlyTheLineTouched();
            for (std::uint8_t u : TurnState().UnderBoard) EXPECT_EQ(u, 0);
        }
    }
}

TEST_F(Class4TurnsTest, AShotDrawsItsLineAndItsMarkers)
{
    struct ShotCase {
        const char* line;
        std::vector<int> markedAt;  // line indices of the markers, in order
    };
    const ShotCase cases[] = {
        {"G...y.R.X", {6}},
        {"G...y.Y.X", {6, 4}},
        {"G...y.H.X", {4}},
        {"G..yh.H.X", {}},  // blocked: no line either
    };
    for (int k : {0, 1}) {
        for (const ShotCase& c : cases) {
            SCOPED_TRACE(std::string("k ") + std::to_string(k) + " " + c.line);
            Fresh(k, c.line, {CmdNone, CmdNone});
            RunOpponents();
            const fake::Frame& f = fake::Frames().back();
            std::vector<const fake::Call*> lines, markers;
            for (const fake::Call& call : f.calls) {
                if (call.kind == fake::CallKind::Line) lines.push_back(&call);
                if (call.kind == fake::CallKind::Graph) markers.push_back(&call);
            }
            ASSERT_EQ(markers.size(), c.markedAt.size());
            for (size_t i = 0; i < markers.size(); ++i) {
                EXPECT_EQ(markers[i]->handle, MarkerHandle);
                EXPECT_EQ(markers[i]->x, CellCentreX(At(c.markedAt[i]).col));
                EXPECT_EQ(markers[i]->y, CellCentreY(At(c.markedAt[i]).row));
            }
            if (c.markedAt.empty()) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            const BoardCell s = At(4);
            const BoardCell p = At(6);
            EXPECT_EQ(lines[0]->x, 30 + 40 * s.col);
            EXPECT_EQ(lines[0]->y, 110 + 40 * s.row);
            EXPECT_EQ(lines[0]->x2, 30 + 40 * p.col);
            EXPECT_EQ(lines[0]->y2, 110 + 40 * p.row);
            EXPECT_EQ(lines[0]->color, fake::ColorOf(255, 0, 0));
        }
    }
}

TEST_F(Class4TurnsTest, AYaStepsOntoTheRobotOnlyAfterTheShotOfThePass)
{
    // The shot of the pass has gone already: the [や] beside the robot steps instead.
    const LineCase cases[] = {
        {"G....yR.X", {CmdNone, CmdNone}, "G....My.X", 0, FailCaught, 6},
        {"G....yY.X", {CmdNone, CmdNone}, "G.....R.X", 2, NoFailure, 0},
        {"G....yH.X", {CmdNone, CmdNone}, "G.....H.X", 1, NoFailure, 0},
    };
    for (int k : {0, 1}) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string("k ") + std::to_string(k) + " " + c.before);
            Fresh(k, c.before, c.program);
            RunUntil([] { return TurnState().TurnPhase == WaitingOpponents && TurnState().phase == 2; });
            fake::BeginFrame();
            TurnClock();
            TurnState().ShotHit = 1;
            Pass();
            EXPECT_EQ(TurnState().OpponentsActed, 1);
            EXPECT_EQ(Line(), c.after);
            EXPECT_EQ(TurnState().OtherCount, c.count);
            ExpectOutcome(c);
        }
    }
}

TEST_F(Class4TurnsTest, NothingOffTheEndsOfTheLineIsTouched)
{
    // Armour on the goal corner, the robot on the cross corner, armour put on the cross
    // corner: each command or step that would leave the board fails where the piece stands
    // (a put just loses its armour off the edge).
    const LineCase cases[] = {
        {"Y.......X", {CmdForward}, "M.......X", 0, FailCrash, 0},
        {"G.......R", {CmdBack}, "G.......M", 0, FailCrash, 8},
        {"G.......R", {CmdTakeBack}, "G.......M", 0, FailNothingToTake, 8},
        {"G.......Y", {CmdPutBack}, "G.......R", 0, NoFailure, 0},
        {"G......YX", {CmdPutBack, CmdNone}, "G......RM", 0, FailOpponentHome, 8},
    };
    for (int k = 0; k < 8; ++k) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string("k ") + std::to_string(k) + " " + c.before);
            Fresh(k, c.before, c.program);
            if (c.program.size() == 1)
                RunHalf();
            else
                RunOpponents();
            EXPECT_EQ(Line(), c.after);
            ExpectOutcome(c);
            ExpectOnlyTheLineTouched();
        }
    }
}

TEST_F(Class4TurnsTest, TheFirstHalfFixesTheLineAndTheTurnsToTheMonument)
{
    struct Fix {
        int k;
        LineStep direction;
        int neededTurns;
    };
    const Fix fixes[] = {
        {0, {0, -1}, 1}, {1, {0, 1}, 3}, {2, {0, -1}, 3}, {3, {0, 1}, 1},
        {4, {-1, 0}, 3}, {5, {-1, 0}, 1}, {6, {1, 0}, 1}, {7, {1, 0}, 3},
    };
    for (const Fix& f : fixes) {
        SCOPED_TRACE(f.k);
        Fresh(f.k, "G.....R.X", {CmdNone});
        EXPECT_FALSE(LineFixed(TurnState()));
        RunHalf();
        EXPECT_EQ(TurnState().LineDirection.row, f.direction.row);
        EXPECT_EQ(TurnState().LineDirection.col, f.direction.col);
        EXPECT_EQ(TurnState().NeededTurns, f.neededTurns);
    }
}

TEST_F(Class4TurnsTest, TheCountingCommandsAndTheirFailures)
{
    struct Counting {
        int turnsDone, neededTurns, self, other, salute, respect, apology;
        int command;
        int reason;  // NoFailure or the failure
        int turnsAfter, saluteAfter, respectAfter, apologyAfter;
    };
    const Counting cases[] = {
        {0, 3, 0, 0, 0, 0, 0, CmdTurnRight, NoFailure, 1, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 0, CmdTurnRight, FailOverTurned, 1, 0, 0, 0},
        {3, 3, 0, 0, 0, 0, 0, CmdTurnRight, FailOverTurned, 3, 0, 0, 0},
        {2, 3, 1, 0, 0, 0, 0, CmdSalute, FailSaluteNotFacing, 2, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 0, CmdSalute, FailSaluteTooEarly, 1, 0, 0, 0},
        {1, 1, 0, 1, 1, 0, 0, CmdSalute, NoFailure, 1, 2, 0, 0},
        {0, 1, 2, 0, 0, 0, 0, CmdRespect1, FailRespectNotFacing, 0, 0, 0, 0},
        {1, 1, 0, 0, 0, 0, 0, CmdRespect1, FailRespectTooEarly, 1, 0, 0, 0},
        {1, 1, 2, 2, 0, 0, 0, CmdRespect1 + 3, NoFailure, 1, 0, 4, 0},
        {1, 1, 2, 2, 0, 1, 0, CmdRespect1 + 2, NoFailure, 1, 0, 4, 0},
        {1, 1, 0, 2, 0, 0, 0, CmdRespect1 + 2, FailRespectTooMany, 1, 0, 2, 0},
        {1, 1, 2, 2, 0, 0, 0, CmdRespect5, FailRespectTooMany, 1, 0, 4, 0},
        {0, 3, 2, 0, 0, 0, 0, CmdApology1, FailApologyNotFacing, 0, 0, 0, 0},
        {3, 3, 0, 2, 0, 0, 0, CmdApology1, FailApologyNoneDefeated, 3, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 0, CmdApology1 + 1, NoFailure, 1, 0, 0, 2},
        {1, 1, 2, 0, 0, 0, 1, CmdApology1 + 1, FailApologyTooMany, 1, 0, 0, 2},
        {0, 1, 0, 0, 0, 0, 0, CmdNone, NoFailure, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 8, NoFailure, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 9, NoFailure, 0, 0, 0, 0},
    };
    for (const Counting& c : cases) {
        SCOPED_TRACE(std::string("command ") + std::to_string(c.command) + " turns " +
                     std::to_string(c.turnsDone) + "/" + std::to_string(c.neededTurns));
        Fresh(0, "G.....R.X", {c.command});
        Class4TurnState& s = TurnState();
        s.LineDirection = {0, -1};
        s.NeededTurns = c.neededTurns;
        s.TurnsDone = c.turnsDone;
        s.SelfCount = c.self;
        s.OtherCount = c.other;
        s.SaluteCount = c.salute;
        s.RespectTotal = c.respect;
        s.ApologyTotal = c.apology;
        RunHalf();
        EXPECT_EQ(s.TurnsDone, c.turnsAfter);
        EXPECT_EQ(s.SaluteCount, c.saluteAfter);
        EXPECT_EQ(s.RespectTotal, c.respectAfter);
        EXPECT_EQ(s.ApologyTotal, c.apologyAfter);
        ExpectOutcome({"", {}, "", 0, c.reason, 6});
        // みぎにむく leaves the robot's facing as it was.
        if (c.reason == NoFailure) {
            EXPECT_EQ(Line(), "G.....R.X");
        }
    }
}

TEST_F(Class4TurnsTest, RespectThreeWithTwoFallenRaisesTheTotalToTwoThenFails)
{
    // A mutual defeat (2 fallen), a turn to the monument, then けいいｘ３.
    Fresh(0, "G....yY.X", {CmdForward, CmdTurnRight, CmdRespect1 + 2});
    RunUntil([] { return TurnState().HalfActed == 1 && TurnState().TurnIndex == 1; });
    EXPECT_EQ(TurnState().RespectTotal, 2);
    EXPECT_EQ(TurnState().SelfCount, 2);
    EXPECT_TRUE(Failed(FailRespectTooMany, At(5)));
    EXPECT_EQ(Line(), "G....M..X");
}

TEST_F(Class4TurnsTest, ATurnTakesSixtyFramesAndOneMoreAcrossTheWrap)
{
    Fresh(0, "G.....R.X", std::vector<int>(8, CmdNone));
    std::vector<int> halfA, halfB, opponents, pauses;
    std::vector<int> wraps;
    for (int n = 1; n <= 260 && Program().ProgramRunning == 1; ++n) {
        const int phaseBefore = TurnState().TurnPhase;
        Frame();
        const Class4TurnState& s = TurnState();
        if (s.PhaseCounter == PhaseCounterTop) wraps.push_back(n);
        if (s.HalfActed == 1) halfA.push_back(n);
        if (s.HalfActed == 2) halfB.push_back(n);
        if (s.OpponentsActed == 1) opponents.push_back(n);
        if (phaseBefore == WaitingPause && s.TurnPhase == TurnOver) pauses.push_back(n);
    }
    // Four turns, then the おわり of the fifth A half.
    ASSERT_EQ(halfA.size(), 5u);
    ASSERT_EQ(halfB.size(), 4u);
    ASSERT_EQ(opponents.size(), 4u);
    ASSERT_EQ(pauses.size(), 4u);
    EXPECT_TRUE(Failed(FailNotReached, At(6)));
    // The clock's wrap (0 then 100) repeats phase 0 once: the step it falls in is a frame longer.
    auto across = [&wraps](int from, int to) {
        int extra = 0;
        for (int w : wraps) extra += w > from && w <= to ? 1 : 0;
        return extra;
    };
    for (size_t t = 0; t < pauses.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(halfB[t] - halfA[t], 15 + across(halfA[t], halfB[t]));
        EXPECT_EQ(opponents[t] - halfB[t], 15 + across(halfB[t], opponents[t]));
        EXPECT_EQ(pauses[t] - opponents[t], 15 + across(opponents[t], pauses[t]));
        EXPECT_EQ(halfA[t + 1] - halfA[t], 60 + across(halfA[t], halfA[t + 1]));
    }
    // The first turn starts at the first phase-11 frame; some turn crosses the wrap.
    EXPECT_EQ(TurnState().PhaseCounter % 20, 11);
    bool someWrap = false;
    for (size_t t = 0; t + 1 < halfA.size(); ++t) someWrap = someWrap || halfA[t + 1] - halfA[t] == 61;
    EXPECT_TRUE(someWrap);
}

TEST_F(Class4TurnsTest, AProgramRunsOutAfterTenTurnsOrAtItsEnd)
{
    struct RunOut {
        int commands;
        int halves;  // halves taken when failure 2 comes
    };
    const RunOut cases[] = {{1, 2}, {4, 5}, {19, 20}, {20, 20}};
    for (const RunOut& c : cases) {
        SCOPED_TRACE(c.commands);
        Fresh(0, "G.....R.X", std::vector<int>(c.commands, CmdNone));
        // Past the program's end: a twenty-command program must not read it.
        Program().CommandProgram[20] = CmdForward;
        Program().CommandProgram[21] = CmdForward;
        int halves = 0;
        while (Program().ProgramRunning == 1 && halves < 25) {
            RunHalf();
            ++halves;
        }
        EXPECT_EQ(halves, c.halves);
        EXPECT_TRUE(Failed(FailNotReached, At(6)));
        EXPECT_EQ(Line(), "G.....M.X");
    }
}

TEST_F(Class4TurnsTest, NoProgramNoPlayButTheClockRunsAndThePhaseSettles)
{
    Lay(0, "G...y.R.X");
    TurnState().LineDirection = {0, -1};
    TurnState().TurnPhase = TurnOver;
    const int before = PhaseCounterValue();
    for (int n = 0; n < 120; ++n) Frame();
    EXPECT_EQ(Line(), "G...y.R.X");
    EXPECT_EQ(TurnState().TurnPhase, WaitingHalfA);
    EXPECT_EQ(PhaseCounterValue(), (before + 101 - 120 % 101) % 101);
}

}  // namespace
