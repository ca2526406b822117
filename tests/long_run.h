// What every long run of the whole game shares (the random soak and the player that
// finishes the game): the main loop with its screens watched, and the checks made after
// every frame (the record lies where the game keeps it) and every save (the file loads
// back to the record).
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

#include "frame/progress.h"

// Every field, in hexadecimal; of the 128-byte arrays only the bytes that are not 0.
std::string Dump(const ProgressRecord& record);

// The fields in which two records differ, with both values.
std::string Differences(const ProgressRecord& a, const ProgressRecord& b);

// What is wrong with the record: a value outside the range the game keeps it in, one that
// would not fit its field of the save file, or a change to a byte that has no meaning and
// must stay as it was loaded. Empty when all is well.
std::string RecordFaults(const ProgressRecord& r, const ProgressRecord& loaded);

// Watches the save file: a save happened when the file was replaced, and then it must be
// whole and load back to the record.
struct SaveWatch {
    struct stat lastFile {};
    long saves = 0;

    // What is wrong with a save made since the last call; empty when all is well or when
    // nothing was saved.
    std::string Check(const ProgressRecord& record);
};

// Runs MainLoop with every screen watched: after each call of a screen, the watcher sees
// the screen, its result and the record, and gives the result the main loop goes on with.
using ScreenWatcher = std::function<int(int screen, int result, ProgressRecord& record)>;
int MainLoopWatched(const ScreenWatcher& watcher);
