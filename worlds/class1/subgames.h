// The six sub-games of the practice class and how they plug into its runner.
//
// Class1StageRunner runs the frame, the question draw, the judge bookkeeping, the scoring,
// the score display and the kind rotation. Everything a sub-game does for itself goes
// through one Class1SubGame record of hooks, one per kind:
//   kind 0 CardsGame and kind 4 HexGame (cards_hex.cpp),
//   kinds 1 SearchGame, 2 RouteGame, 3 TilesGame, 5 StarsGame (their own files).
// A kind plugs in by defining its record (designated initialisers; a hook left nullptr does
// nothing, a test left nullptr passes, a judge left nullptr never judges) and keeping its
// own state in statics of its own file.
//
// The centre cell (4, 4) is the score cell, 54 + points; piece values 54 to 69 are used by
// the kinds too, so every pick-up, release and held-piece rule tells the score cell by its
// position (IsScoreCell, HeldIsScoreCell), never by its value. The one rule that compares
// values on purpose is the route's fireworks hint (search_route.cpp).
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/stage_runner_frame.h"

constexpr int KindCards = 0;
constexpr int KindSearch = 1;
constexpr int KindRoute = 2;
constexpr int KindTiles = 3;
constexpr int KindHex = 4;
constexpr int KindStars = 5;
constexpr int SubGameKinds = 6;

constexpr int ScoreRow = 4;
constexpr int ScoreCol = 4;
constexpr int ScoreCellIndex = 9 * ScoreRow + ScoreCol;
constexpr int ScoreBase = 54;         // the score cell at 0 points
constexpr int ClearPoints = 123;      // the points that clear a stage
constexpr int MaxComboCount = 123;

// Results of a kind's judge.
constexpr int JudgeNotYet = 0;
constexpr int JudgeRight = 1;
constexpr int JudgeWrong = 2;

// The runner's own statics that the kinds read and write.
struct Class1State {
    int SubGameKind;        // 0 to 5
    int QuestionValue;      // q, 1 to 255; 0: draw a new question
    int LastQuestionValue;  // the q accepted last (256 at start)
    int LastQuestionIndex;  // (ScoreCell + (q & 15)) mod 7 of the q accepted last (8 at start)
    int ComboCount;         // right answers in a row, at most 123
    int JudgePending;       // 1: an answer waits for the judge; 2: kind 3 judges next frame
    int AnsweredRight;      // a right answer was given since the last clear
    int AnswerValue;        // this frame's answer (0 at the start of every frame)
    int StarFlags;          // kind 5: stars on their bottom cells this frame
};

// Everything a hook may touch: the frame (StageBoard, HeldPiece, the cell under the
// pointer, the button, step, TimedMessage, ClearCelebration, ClearTable), the record, the
// pictures and the class-1 state.
struct Class1Turn {
    RunnerFrame& frame;
    ProgressRecord& record;
    ScreenResources& resources;
    Class1State& state;
};

struct Class1SubGame {
    // Program start, after the saved board is loaded (kind 2: saved key and treasure
    // become blocks; kind 3: choose patterns first).
    void (*firstCall)(Class1Turn& turn) = nullptr;
    // A saved board this kind can play on; false (a damaged file) lays the kind's start
    // layout afresh, keeping the score.
    bool (*boardSound)(Class1Turn& turn) = nullptr;
    // Stage start, after the rotation chose this kind and its start layout is on the board.
    void (*stageStart)(Class1Turn& turn) = nullptr;

    // Cell loop, for every cell but the centre (the runner draws the score plate): the
    // cell's own picture, before the hover mark.
    void (*drawCell)(Class1Turn& turn, int row, int col) = nullptr;
    // A press on (row, col), which holds neither 0 nor 53: may it be picked up? Kind 2
    // also answers here when a hidden block is pressed.
    bool (*mayPickUp)(Class1Turn& turn, int row, int col) = nullptr;
    // The move rule on the release over (row, col) while HeldPiece holds a piece.
    void (*release)(Class1Turn& turn, int row, int col) = nullptr;
    // The held piece, drawn on the cell under the pointer while the button is down.
    void (*drawHeld)(Class1Turn& turn, int row, int col) = nullptr;
    // Drawn last on every cell, after its press, release and held piece (card faces,
    // digits, 〇 and × of the byte, pattern labels).
    void (*drawLabels)(Class1Turn& turn, int row, int col) = nullptr;
    // After the cell loop, before the drag ends (kind 2: fireworks; kind 5: the stars
    // and StarFlags).
    void (*overBoard)(Class1Turn& turn) = nullptr;

    // Right before the question draw; true skips the draw, the question text, the judge
    // and the score display for this frame (kind 3: "もんだいせんたくちゅう").
    bool (*skipQuestion)(Class1Turn& turn) = nullptr;
    // The question draw: may q stand (kind 2: the route test)? The repeat and index tests
    // are the runner's.
    bool (*drawFits)(Class1Turn& turn, int q) = nullptr;
    // q was accepted: lay it out (kind 4: the byte). True asks for one more draw (kind 3:
    // the nine draws of a set-up); QuestionValue then holds the last q.
    bool (*drawAccepted)(Class1Turn& turn, int q) = nullptr;
    // The question text, on frames without a celebration (kind 2 places its route here).
    void (*questionText)(Class1Turn& turn) = nullptr;
    // JudgeNotYet, JudgeRight or JudgeWrong; runs every frame, also during a celebration.
    int (*judge)(Class1Turn& turn) = nullptr;
    // After the points of a judged answer: the kind's own clean-up (kind 2: the key on a
    // wrong answer and the treasure's cell; kind 4: the answer cells).
    void (*afterJudge)(Class1Turn& turn, bool right) = nullptr;
    // After the score display (kind 0: the position and its line).
    void (*afterScore)(Class1Turn& turn) = nullptr;
};

extern const Class1SubGame CardsGame;
extern const Class1SubGame SearchGame;
extern const Class1SubGame RouteGame;
extern const Class1SubGame TilesGame;
extern const Class1SubGame HexGame;
extern const Class1SubGame StarsGame;

// The start layouts of the six kinds, centre 54.
extern const std::uint8_t Class1Templates[SubGameKinds][81];

inline bool IsScoreCell(int row, int col) { return row == ScoreRow && col == ScoreCol; }
inline bool HeldIsScoreCell(const RunnerFrame& frame)
{
    return frame.HeldPiece.value != 0 && IsScoreCell(frame.HeldPiece.row, frame.HeldPiece.col);
}
inline std::uint8_t& CellAt(RunnerFrame& frame, int row, int col) { return frame.StageBoard[9 * row + col]; }
inline int ScoreCellValue(const RunnerFrame& frame) { return frame.StageBoard[ScoreCellIndex]; }
// The question index of kinds 0, 1 (its own), 4 and 5: (ScoreCell + (q & 15)) mod 7.
inline int QuestionIndex(const RunnerFrame& frame, int q) { return (ScoreCellValue(frame) + (q & 15)) % 7; }
inline bool CelebrationRunning(const RunnerFrame& frame) { return frame.ClearCelebration != 0; }
