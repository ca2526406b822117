// The class-4 board: templates and the ring transform. Not built yet.
#include "worlds/class4/class4_play.h"

void MarkRingRebuild() {}
