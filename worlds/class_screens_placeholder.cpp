// Until the class worlds are in, the four class screens draw nothing.
#include "frame/screens.h"

int Class1Screen(ProgressRecord&, ScreenResources&) { return ScreenContinue; }
int Class2Screen(ProgressRecord&, ScreenResources&) { return ScreenContinue; }
int Class3Screen(ProgressRecord&, ScreenResources&) { return ScreenContinue; }
int Class4Screen(ProgressRecord&, ScreenResources&) { return ScreenContinue; }
