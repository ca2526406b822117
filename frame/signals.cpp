/*
 * Keeps a hold counter per key, and the result-wait flags and pending notice that screens pass to
 * each other between frames. The flags and notice are file-local and reached only through their
 * accessors.
 */
#include "frame/signals.h"

#include "frame/platform.h"

int KeyHoldFrames[256];

namespace {
int ResultWaitFlags[4];
int PendingNotice = NoticeNone;
}

void RefreshKeyHoldFrames()
{
    // Cleared first, so a read that fails counts every key as up.
    char keys[256] = {};
    GetHitKeyStateAll(keys);
    for (int k = 0; k < 256; ++k) {
        // Only a byte of exactly 1 counts as down.
        if (keys[k] == 1)
            ++KeyHoldFrames[k];
        else
            KeyHoldFrames[k] = 0;
    }
}

int GetResultWait(int index) { return ResultWaitFlags[index]; }
void SetResultWait(int index, int value) { ResultWaitFlags[index] = value; }
void ClearResultWait(int index) { ResultWaitFlags[index] = 0; }

int GetPendingNotice() { return PendingNotice; }
void SetPendingNotice(int code) { PendingNotice = code; }
