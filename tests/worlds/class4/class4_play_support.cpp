/*
 * Helpers for class 4 play tests: they lay a nine-cell line on the board under symmetry transform
 * k, read it back as letters, write a command program and step the simulation frame by frame. Lay
 * and Line share one letter code, so Line returns the letters Lay was given, except that unknown
 * letters are laid as empty '.' cells. A test usually calls Fresh, then RunHalf or RunOpponents,
 * then checks Failed.
 */
#include "tests/worlds/class4/class4_play_support.h"

#include "worlds/class4/class4_cells.h"
#include "worlds/class4/class4_play.h"
#include "worlds/class4/class4_turns.h"

// Transform 0 is row 8 read left to right. Other transforms map (8,i) through SymmetryMap.
BoardCell LineCellOf(int k, int i) { return k == 0 ? BoardCell{8, i} : SymmetryMap(k, 8, i); }

// The robot faces from the line's second cell toward its goal. For k=0 the goal is (8,0) and the
// next cell (8,1), so dr=0, dc=-1, and the result is FacingLeft.
int RobotFacingOf(int k)
{
    const BoardCell goal = LineCellOf(k, 0);
    const BoardCell next = LineCellOf(k, 1);
    const int dr = goal.row - next.row;
    const int dc = goal.col - next.col;
    if (dr < 0) return FacingUp;
    if (dc > 0) return FacingRight;
    if (dr > 0) return FacingDown;
    return FacingLeft;
}

void Class4PlayTest::SetUp()
{
    GameTest::SetUp();
    record.currentClass = 4;
    // Sets frame.k to 4 and gives the two box graphs the marker and robot handles that the tests
    // compare against.
    frame.k = 4;
    resources.graphBox1 = MarkerHandle;
    resources.graphBox2 = RobotHandle;
}

void Class4PlayTest::Lay(int k, const std::string& line)
{
    transform = k;
    // Wipes the whole board, then restores the monument, so it stands even when the line holds no
    // 'M'.
    for (std::uint8_t& cell : frame.StageBoard) cell = 0;
    frame.StageBoard[MonumentIndex] = MonumentCell;
    const int robot = RobotFacingOf(k);
    for (int i = 0; i < 9; ++i) {
        int v = 0;
        switch (line.at(i)) {
        case 'G': v = GoalCell; break;
        case 'X': v = CrossBlock; break;
        case 'y': v = OpponentYa; break;
        case 'h': v = OpponentHi; break;
        case 'R': v = robot; break;
        // Armoured robots are stored as the facing value plus ArmourYa or ArmourHi.
        case 'Y': v = robot + ArmourYa; break;
        case 'H': v = robot + ArmourHi; break;
        case 'M': v = MonumentCell; break;
        default: break;
        }
        const BoardCell c = At(i);
        frame.StageBoard[CellIndex(c.row, c.col)] = static_cast<std::uint8_t>(v);
    }
}

std::string Class4PlayTest::Line() const
{
    // The robot value depends on the transform, so it is derived the same way Lay derived it.
    const int robot = RobotFacingOf(transform);
    std::string line;
    for (int i = 0; i < 9; ++i) {
        const BoardCell c = At(i);
        const int v = frame.StageBoard[CellIndex(c.row, c.col)];
        char ch = '?';
        // Values Lay never writes show as '?'. If two constants share a value, the earlier test in
        // this chain wins.
        if (v == 0) ch = '.';
        else if (v == GoalCell) ch = 'G';
        else if (v == CrossBlock) ch = 'X';
        else if (v == OpponentYa) ch = 'y';
        else if (v == OpponentHi) ch = 'h';
        else if (v == robot) ch = 'R';
        else if (v == robot + ArmourYa) ch = 'Y';
        else if (v == robot + ArmourHi) ch = 'H';
        else if (v == MonumentCell) ch = 'M';
        line += ch;
    }
    return line;
}

void Class4PlayTest::Compile(const std::vector<int>& commands)
{
    Class4Program& p = Program();
    int n = 0;
    // Writes the codes in order and ends them with CmdEnd, then marks the program as running.
    for (int code : commands) p.CommandProgram[n++] = code;
    p.CommandProgram[n] = CmdEnd;
    p.ProgramRunning = 1;
}

void Class4PlayTest::Fresh(int k, const std::string& line, const std::vector<int>& program)
{
    // The resets and the cleared message and failure flags come before Lay and Compile, so the
    // test starts from exactly the board and program it passes.
    PlayReset();
    ClearUnderBoard();
    frame.TimedMessage = {};
    frame.FailurePending = 0;
    frame.PendingClear = 0;
    Lay(k, line);
    Compile(program);
}

void Class4PlayTest::Frame()
{
    fake::BeginFrame();
    // Advances the turn clock before simulating the cells of the frame.
    TurnClock();
    Pass();
}

void Class4PlayTest::Pass()
{
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardCols; ++c) {
            const bool last = r == BoardRows - 1 && c == BoardCols - 1;
            // While PassJumped is true, only the last cell of the board is simulated.
            if (PassJumped() && !last) continue;
            SimulateCell(frame, record, resources, r, c);
            // A failed save stops the pass at once and skips AfterPass.
            if (frame.saveFailed) return;
        }
    }
    AfterPass(frame, record);
}

int Class4PlayTest::RunUntil(const std::function<bool()>& done, int cap)
{
    // Returns the 1-based frame on which done first holds. If it never holds within cap frames, it
    // records a test failure and returns cap.
    for (int n = 1; n <= cap; ++n) {
        Frame();
        if (done()) return n;
    }
    ADD_FAILURE() << "nothing happened in " << cap << " frames";
    return cap;
}

int Class4PlayTest::RunHalf()
{
    return RunUntil([] { return TurnState().HalfActed != 0; });
}

int Class4PlayTest::RunOpponents()
{
    return RunUntil([] { return TurnState().OpponentsActed == 1; });
}

bool Class4PlayTest::Failed(int reason, BoardCell marked) const
{
    const TimedMessageState& t = frame.TimedMessage;
    // A failure counts only with a pending failure, a 100-frame message, and a reason and marked
    // cell that both match.
    return frame.FailurePending == 1 && t.frames == 100 && t.reason == reason && t.row == marked.row &&
           t.col == marked.col;
}
