// The class-4 board: the twelve start layouts, the choice of the normal one, the ring
// transform that turns the line of play from step 2 on, and the pieces as they are drawn.
#pragma once

#include <cstdint>

#include "frame/progress.h"
#include "frame/screens.h"
#include "worlds/class4/class4_cells.h"

constexpr int NormalTemplates = 8;
constexpr int BossTemplates = 4;
// TemplateIndex while the template is to be chosen again.
constexpr int NoTemplate = -1;
// The transforms 1 to 7 of RingTransform; 8 to 14 mean "rebuild with k - 7".
constexpr int RingTransforms = 7;
constexpr int NoTransform = 0;

struct Class4Template {
    std::uint8_t cells[81];
};

// Normal template 0 to 7; a number outside them gives template 7, as a clear count of 7
// or more does.
const Class4Template& NormalTemplate(int number);
// The boss template of level 0 to 3; any higher level gives the Lv.4 one.
const Class4Template& BossTemplate(std::uint32_t level);

// The normal template of a stage by level and class-4 clear count (7 or more share a
// column; a level above 3 reads as Lv.4).
int TemplateChoice(std::uint32_t level, int clearCount);

// The template and the transform of the stage in play.
struct RingState {
    int TemplateIndex = NoTemplate;
    int RingTransform = NoTransform;
};
RingState& Ring();

// RingTransform as read back from the TransformCell of a loaded board.
int RestoreRingTransform(int transformCellValue);

// Where transform k (1 to 7) puts the robot of a normal template, and its facing there.
struct RobotStart {
    int row;
    int col;
    int facing;
};
RobotStart RobotStartOf(int k);

// Every frame: a template is chosen when none is.
void ChooseTemplate(const ProgressRecord& record);
// On a frame without a countdown: draws a transform when none is, or rebuilds the ring
// that is pending; the interior is left alone.
void RebuildRing(std::uint8_t* board, std::uint16_t step, std::uint32_t level);

// The board of a stage start. previous is the board before it: without a new-stage
// request the registered commands, their count and the transform stay from it.
void LayStageBoard(std::uint8_t* board, const std::uint8_t* previous, const ProgressRecord& record,
                   std::uint16_t step);

// A ring piece, the monument or the goal (values up to GoalCell); others draw nothing.
void DrawBoardPiece(const ScreenResources& resources, int row, int col, int value);
