// The practice class worked out: each sub-game's right answer read from the board and the
// question the runner holds.
#include <array>
#include <queue>
#include <sstream>

#include "tests/play/card_planner.h"
#include "tests/play/player.h"
#include "worlds/class1/cards_hex.h"
#include "worlds/class1/search_route.h"
#include "worlds/class1/subgames.h"
#include "worlds/class1/tiles_stars.h"

namespace {

constexpr int StarStepFrames = 5;
// Frames to wait at the asked position for the judgement before leaving it again.
constexpr int JudgeWaitFrames = 4;

struct Class1Memory {
    int framesAtTarget = 0;
};

Class1Memory& Memory()
{
    static Class1Memory memory;
    return memory;
}

int Cell(const RunnerFrame& frame, int row, int col) { return frame.StageBoard[9 * row + col]; }

std::vector<fake::InputStep> Cards(const RunnerFrame& frame, int q)
{
    if (ExchangeInProgress(frame.StageBoard))
        return DragSteps(UnparkDrags(frame.StageBoard));
    const CardPosition target = CardTarget(QuestionIndex(frame, q));
    CardPosition aim = target;
    if (PositionFromSums(ComputeAreaSums(frame.StageBoard)) == target) {
        // Judged on the next frame, unless this position was judged already: then away to
        // [0,0], which is never judged, and back.
        if (++Memory().framesAtTarget <= JudgeWaitFrames)
            return {};
        aim = {0, 0};
    }
    Memory().framesAtTarget = 0;
    return DragSteps(ExchangeDrags(PlanCardSwaps(frame.StageBoard, aim, 40)));
}

std::vector<fake::InputStep> Search(const RunnerFrame& frame, int q)
{
    const SearchAnswerCell answer = SearchAnswer(SearchQuestionIndex(ScoreCellValue(frame), q));
    const int homeCol = answer.mark == SearchMark ? 3 : 5;
    return DragSteps({{8, homeCol, answer.row, answer.col}});
}

// The sliding route: blocks and the key move into the one empty cell; the shortest way
// that brings the key next to the treasure, by a search over (key, empty cell).
std::vector<fake::InputStep> Route(const RunnerFrame& frame)
{
    int key = -1, treasure = -1, hole = -1;
    for (int i = 0; i < 81; ++i) {
        // At 1 or 2 points the score in the centre reads like the key or the treasure.
        if (i == ScoreCellIndex)
            continue;
        if (frame.StageBoard[i] == RouteKey)
            key = i;
        else if (frame.StageBoard[i] == RouteTreasure)
            treasure = i;
        else if (frame.StageBoard[i] == EmptyCell)
            hole = i;
    }
    if (key < 0 || treasure < 0 || hole < 0)
        return {};  // the next question is not laid out yet
    auto wall = [&](int i) {
        return i == ScoreCellIndex || i == treasure || frame.StageBoard[i] == HiddenBlock;
    };
    auto neighbours = [](int i) {
        std::vector<int> n;
        const int r = i / 9, c = i % 9;
        if (r > 0) n.push_back(i - 9);
        if (r < 8) n.push_back(i + 9);
        if (c > 0) n.push_back(i - 1);
        if (c < 8) n.push_back(i + 1);
        return n;
    };
    std::vector<int> from(81 * 81, -2);
    std::vector<std::array<int, 2>> move(81 * 81);  // the piece moved into the hole: from cell, to cell
    std::queue<int> open;
    const int start = key * 81 + hole;
    from[start] = -1;
    open.push(start);
    int goal = -1;
    while (!open.empty() && goal < 0) {
        const int s = open.front();
        open.pop();
        const int k = s / 81, h = s % 81;
        for (int n : neighbours(k))
            if (n == treasure)
                goal = s;
        if (goal >= 0)
            break;
        for (int piece : neighbours(h)) {
            if (wall(piece))
                continue;
            const int next = (piece == k ? h : k) * 81 + piece;
            if (from[next] != -2)
                continue;
            from[next] = s;
            move[next] = {piece, h};
            open.push(next);
        }
    }
    // Walled in by hidden blocks: every question adds two more, so a board that has come
    // to this stays hopeless; give the stage up (the next one is まねまねタイル).
    if (goal < 0)
        return {fake::Keys({KEY_INPUT_G}), fake::Idle()};
    std::vector<CellDrag> drags;
    for (int s = goal; from[s] != -1; s = from[s])
        drags.insert(drags.begin(), {move[s][0] / 9, move[s][0] % 9, move[s][1] / 9, move[s][1] % 9});
    const int k = goal / 81;
    drags.push_back({k / 9, k % 9, treasure / 9, treasure % 9});
    return DragSteps(drags);
}

std::vector<fake::InputStep> Tiles(const RunnerFrame& frame)
{
    const WrongTileView wrong = CurrentWrongTile();
    if (!IsTileCell(wrong.row, wrong.col) || Cell(frame, wrong.row, wrong.col) != wrong.value)
        return {};
    for (int row = 1; row <= 8; ++row)
        for (int col = 0; col < 9; ++col)
            if (IsTileCell(row, col) && Cell(frame, row, col) != wrong.value)
                return DragSteps({{row, col, wrong.row, wrong.col}});
    return {};
}

// A digit tile: 0 to 8 in the top row, 9 to F along the bottom row.
CellDrag DigitTo(int digit, int toCol)
{
    return digit <= 8 ? CellDrag{0, digit, 8, toCol} : CellDrag{8, digit - 8, 8, toCol};
}

std::vector<fake::InputStep> Hex(const RunnerFrame& frame, int q)
{
    const HexDigits answer = HexAnswer(frame.step == StepBoss, QuestionIndex(frame, q), q);
    std::vector<CellDrag> drags;
    if (Cell(frame, 8, 0) == EmptyCell)
        drags.push_back(DigitTo(answer.left, 0));
    if (Cell(frame, 8, 8) == EmptyCell)
        drags.push_back(DigitTo(answer.right, 8));
    return DragSteps(drags);
}

// The white circle goes onto the bottom cell of the asked colour's path and is let go on
// the frame its star stands there. The stars step on every frame of the sub-game.
std::vector<fake::InputStep> Stars(const RunnerFrame& frame, int q)
{
    static constexpr int columns[4] = {7, 5, 4, 1};  // R, G, B, Y by q mod 4
    static constexpr int flags[4] = {StarFlagRed, StarFlagGreen, StarFlagBlue, StarFlagYellow};
    const int col = columns[q % 4];
    StarClockView clock = CurrentStarClock();
    std::vector<fake::InputStep> steps = {fake::OnCell(5, 0, true)};
    for (int j = 1; j < 40; ++j) {
        if (++clock.frameCount >= StarStepFrames) {
            clock.frameCount = 0;
            if (++clock.phase == 17)
                clock.phase = 1;
        }
        if (j >= 3 && (StarFlagsAt(frame.StageBoard, clock.phase) & flags[q % 4]) != 0) {
            steps.push_back(fake::OnCell(5, col, false));
            return steps;
        }
        if (j >= 2)
            steps.push_back(fake::OnCell(5, col, true));
    }
    return {};
}

std::vector<fake::InputStep> Next(const ProgressRecord&, const PlayOptions&)
{
    const RunnerFrame& frame = Class1RunnerFrame();
    const Class1State& state = Class1RunnerState();
    if (frame.ClearCelebration != 0 || frame.PendingClear != 0 || frame.HeldPiece.value != 0 ||
        state.QuestionValue == 0 || state.JudgePending != 0 || ScoreCellValue(frame) >= ScoreBase + ClearPoints)
        return {};
    const int q = state.QuestionValue;
    switch (state.SubGameKind) {
    case KindCards:
        return Cards(frame, q);
    case KindSearch:
        return Search(frame, q);
    case KindRoute:
        return Route(frame);
    case KindTiles:
        return Tiles(frame);
    case KindHex:
        return Hex(frame, q);
    case KindStars:
        return Stars(frame, q);
    default:
        return {};
    }
}

std::string Describe()
{
    const RunnerFrame& frame = Class1RunnerFrame();
    const Class1State& state = Class1RunnerState();
    std::ostringstream out;
    out << "practice class: sub-game " << state.SubGameKind << ", question " << state.QuestionValue << ", points "
        << ScoreCellValue(frame) - ScoreBase << ", combo " << state.ComboCount << ", judge pending "
        << state.JudgePending << ", step " << frame.step << ", clear mask " << frame.clearMask << "\nboard:\n"
        << BoardLines(frame.StageBoard, false);
    return out.str();
}

}  // namespace

const ClassSolver Class1Solver = {Class1RunnerFrame, Next, Describe};
