// The programming of class 4: the program handed to the simulation.
#include "worlds/class4/class4_play.h"

Class4Program& Program()
{
    static Class4Program program;
    return program;
}
