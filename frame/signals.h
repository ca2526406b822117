// What the screens and runners tell each other between frames, and the key counters.
#pragma once

// Consecutive key-state reads in which each key was down; 0 when it was up.
extern int KeyHoldFrames[256];

// One read of all key states into KeyHoldFrames.
void RefreshKeyHoldFrames();

inline bool KeyHeld(int keyCode) { return KeyHoldFrames[keyCode] > 0; }

// One entry per class (index class - 1): a runner has a result on show.
int GetResultWait(int index);
void SetResultWait(int index, int value);
void ClearResultWait(int index);

// The notice a class screen shows on its next frame.
constexpr int NoticeNone = 0;
constexpr int NoticeClassUpRefused = 1;
constexpr int NoticeClassUp = 3;
constexpr int NoticeGiveUp = 4;
constexpr int NoticeClassMove = 5;
constexpr int NoticeBossStep = 6;
constexpr int NoticeLevelUp = 7;
constexpr int NoticeForcedGiveUp = 9;
constexpr int NoticeShown = 99;

int GetPendingNotice();
void SetPendingNotice(int code);
