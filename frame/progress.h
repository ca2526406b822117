// The progress record: the whole state of play, and the save file that keeps it.
#pragma once

#include <cstdint>
#include <cstdio>

// classStep values.
constexpr std::uint16_t StepNew = 0;
constexpr std::uint16_t StepComplete = 5;
constexpr std::uint16_t StepBoss = 6;
constexpr std::uint16_t StepBossWon = 7;

// challengeMode values.
constexpr std::uint16_t ModeNone = 0;
constexpr std::uint16_t ModeClassUp = 1;
constexpr std::uint16_t ModeShortcut = 2;
constexpr std::uint16_t ModeLevelBoss = 3;
constexpr std::uint16_t ModeRestartWait = 4;
constexpr std::uint16_t ModeFailed = 5;

// reloadFlag values.
constexpr std::uint16_t ReloadNone = 0;
constexpr std::uint16_t ReloadSlots = 1;
constexpr std::uint16_t ReloadNewStage = 2;

// Bytes of resultBytes and boardBytes with a meaning of their own.
constexpr int ResultSpareAIndex = 99;
constexpr int ResultSpareBIndex = 100;
constexpr int ExchangeMovesIndex = 81;

// The highest level (Lv.4) and the best standing the game can reach.
constexpr std::uint32_t MaxLevel = 3;
constexpr std::uint16_t MaxHighest = 0x448;

constexpr const char* SaveFileName = "game_Quilbery.fil";
constexpr int SaveFileLength = 896;

struct ProgressRecord {
    std::uint16_t classStep[4];
    std::uint16_t challengeMode[4];
    std::uint16_t Highest;
    std::int16_t reservedShort;
    std::uint16_t currentClass;
    std::uint16_t packedClears;
    std::uint16_t packedFails;
    std::uint16_t packedState;
    std::uint32_t reservedLongA;
    std::uint32_t level;
    std::uint32_t reservedLongB;
    std::uint16_t clearMask[4];
    std::uint16_t clearCount[4];
    std::uint16_t reloadFlag[4];
    std::uint8_t resultBytes[128];
    std::uint8_t boardBytes[128];
    std::uint8_t reservedTail[128];
};

// The 4-bit field of class c (1 to 4) in packedClears, packedFails or packedState.
inline int PackedField(std::uint16_t packed, int cls) { return (packed >> (4 * (cls - 1))) & 0xF; }
inline std::uint16_t WithPackedField(std::uint16_t packed, int cls, int value)
{
    const int shift = 4 * (cls - 1);
    return static_cast<std::uint16_t>((packed & ~(0xF << shift)) | ((value & 0xF) << shift));
}

// Result code shared by the screens and SaveProgress.
constexpr int ScreenContinue = 0;
constexpr int ScreenQuit = 99;

// A record for a new game; writes no file.
void NewProgress(ProgressRecord& record);
// Reads every field from an open save file (the reading step of the load and of the save).
void ReadProgress(std::FILE* file, ProgressRecord& record);
// The start screen's load with its fix-ups; false (record untouched) when there is no
// regular save file that can be opened for update (a link to one is followed), when it
// is too short or holds a character that is no digit of its field, or when it holds class
// 0 or a value the screens look up out of its range (a currentClass of 5 or more is let
// through for the main loop to end on); any other well-formed file loads as it stands.
bool LoadProgress(ProgressRecord& record);
// Writes the record to the save file (or to the regular file it links to; a link to
// anything else is replaced) and reads it back: ScreenContinue, or ScreenQuit when the
// save failed (the old save file is then left as it was, unless only the final sync of
// its folder failed).
int SaveProgress(ProgressRecord& record);
