// Stand-ins for the sub-games whose rules are not plugged in yet: their boards are laid and
// nothing on them answers. Remove each one as its own record lands.
#include "worlds/class1/subgames.h"

const Class1SubGame SearchGame = {};
const Class1SubGame RouteGame = {};
const Class1SubGame TilesGame = {};
const Class1SubGame StarsGame = {};
