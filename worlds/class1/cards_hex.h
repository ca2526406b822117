// カードしぃそぅ and hexでポンポン: their questions and answers as plain rules.
#pragma once

#include "worlds/card_board.h"

// The position the card seesaw asks for with question index i (0 to 6).
CardPosition CardTarget(int index);

struct HexDigits {
    int left;
    int right;
};

// The two digits that answer the hex question of byte q: the boss stage's own question,
// or the question with index i (0 to 6).
HexDigits HexAnswer(bool boss, int index, int q);
