// Driving the class-2 runner as a player would: frames of pointer and keys, drags between
// cells, and reading the board back from the card faces drawn at Lv.1.
#pragma once

#include <string>

#include "frame/progress.h"
#include "frame/screens.h"
#include "tests/test_support.h"
#include "worlds/card_board.h"

constexpr int AnyKey = 0x39;  // space

// The cell where a card lies in the start layout.
BoardCell TemplateCellOf(int value);

// The letters drawn on a cell's face in this frame ("" when none).
std::string FaceAt(const fake::Frame& frame, int row, int col);

bool Shows(const fake::Frame& frame, const std::string& needle);
