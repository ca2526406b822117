// The game takes no command line: it starts the main loop and leaves with 0.
#include "frame/screens.h"

int main()
{
    MainLoop();
    return 0;
}
