// The texts of たいるinたいる: the rules panel, the stage hints, the boss hints, the lines
// of the RGBY area, the reasons of a failure and the sleeping boss over the hot spring.
#pragma once

#include <cstdint>

// The rules panel of the right column.
void DrawTileRules();
// The stage hints while the class has no clear yet: the story, the level's face style
// (from Lv.2 on) and the tile bonus. classHasClears: class 3 has a clear at some level.
void DrawTileHints(std::uint32_t level, bool classHasClears);
// The boss stage's hints with its clear condition at this level.
void DrawBossHints(std::uint32_t level);
// While the drag stands in the RGBY area.
void DrawRgbyLines();
// The reason lines of a failure (1 to 4, 6 to 8); nothing for any other reason.
void DrawFailureReason(int reason);
// The boss's scream over the hot spring (failure 7).
void DrawHotSpringScream();
// The letters rising from the hot spring, by the sleep counter.
void DrawSleepingLetters(int sleepCounter);
