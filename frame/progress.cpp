#include "frame/progress.h"

#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The new text is written here first and moved over the save file only once it is
// complete, so a failed save never leaves a half-written file behind.
constexpr const char* SaveFileNewName = "game_Quilbery.fil.new";

// The 4-digit decimal fields and the 2-digit tail bytes are the only fields a value can
// outgrow; the hexadecimal ones hold any value of their type.
constexpr int MaxDecimal4 = 9999;
constexpr int MaxDecimal2 = 99;

// Class 1 keeps its sub-game (0 to 5) in its field of packedState.
constexpr int MaxSubGameKind = 5;

void ReadDecimal4(std::FILE* file, std::uint16_t& field)
{
    short value = static_cast<short>(field);
    std::fscanf(file, "%04hd", &value);
    field = static_cast<std::uint16_t>(value);
}

void ReadHex4(std::FILE* file, std::uint16_t& field)
{
    unsigned short value = field;
    std::fscanf(file, "%04hx", &value);
    field = value;
}

void ReadHex8(std::FILE* file, std::uint32_t& field)
{
    unsigned long value = field;
    std::fscanf(file, "%08lx", &value);
    field = static_cast<std::uint32_t>(value);
}

void ReadHex2(std::FILE* file, std::uint8_t& field)
{
    unsigned char value = field;
    std::fscanf(file, "%02hhx", &value);
    field = value;
}

void ReadDecimal2(std::FILE* file, std::uint8_t& field)
{
    signed char value = static_cast<signed char>(field);
    std::fscanf(file, "%02hhd", &value);
    field = static_cast<std::uint8_t>(value);
}

void Append(std::string& text, const char* format, unsigned long value)
{
    char field[32];
    std::snprintf(field, sizeof field, format, value);
    text += field;
}

// The whole save file text of the record.
std::string SaveText(const ProgressRecord& record)
{
    std::string text;
    text.reserve(SaveFileLength);
    for (std::uint16_t v : record.classStep)
        Append(text, "%04lu", v);
    for (std::uint16_t v : record.challengeMode)
        Append(text, "%04lu", v);
    Append(text, "%04lx", record.Highest);
    Append(text, "%04lx", static_cast<std::uint16_t>(record.reservedShort));
    Append(text, "%04lu", record.currentClass);
    Append(text, "%04lx", record.packedClears);
    Append(text, "%04lx", record.packedFails);
    Append(text, "%04lx", record.packedState);
    Append(text, "%08lx", record.reservedLongA);
    Append(text, "%08lx", record.level);
    Append(text, "%08lx", record.reservedLongB);
    for (std::uint16_t v : record.clearMask)
        Append(text, "%04lu", v);
    for (std::uint16_t v : record.clearCount)
        Append(text, "%04lu", v);
    for (std::uint16_t v : record.reloadFlag)
        Append(text, "%04lu", v);
    for (std::uint8_t v : record.resultBytes)
        Append(text, "%02lx", v);
    for (std::uint8_t v : record.boardBytes)
        Append(text, "%02lx", v);
    for (std::uint8_t v : record.reservedTail)
        Append(text, "%02lu", v);
    return text;
}

// Whether every value lies where the game itself keeps it and fits its field. A file
// that says otherwise was not written by the game, and the screens index their tables
// with these values.
bool WithinRanges(const ProgressRecord& record)
{
    for (int i = 0; i < 4; ++i) {
        if (record.classStep[i] > StepBossWon || record.challengeMode[i] > ModeFailed ||
            record.reloadFlag[i] > ReloadNewStage || record.clearMask[i] > 0xFF ||
            record.clearCount[i] > MaxDecimal4)
            return false;
    }
    if (record.level > MaxLevel || record.Highest > MaxHighest)
        return false;
    if (PackedField(record.packedState, 1) > MaxSubGameKind)
        return false;
    for (std::uint8_t v : record.reservedTail)
        if (v > MaxDecimal2)
            return false;
    return true;
}

// Writes the text beside the save file, all of it or nothing.
bool WriteNewFile(const std::string& text)
{
    std::FILE* file = std::fopen(SaveFileNewName, "w");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = ::fsync(::fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::remove(SaveFileNewName);
    return written;
}

}  // namespace

void NewProgress(ProgressRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.currentClass = 2;
    record.resultBytes[ResultSpareAIndex] = 9;
    record.resultBytes[ResultSpareBIndex] = 1;
}

void ReadProgress(std::FILE* file, ProgressRecord& record)
{
    for (std::uint16_t& v : record.classStep)
        ReadDecimal4(file, v);
    for (std::uint16_t& v : record.challengeMode)
        ReadDecimal4(file, v);
    ReadHex4(file, record.Highest);
    std::uint16_t reserved = static_cast<std::uint16_t>(record.reservedShort);
    ReadHex4(file, reserved);
    record.reservedShort = static_cast<std::int16_t>(reserved);
    ReadDecimal4(file, record.currentClass);
    ReadHex4(file, record.packedClears);
    ReadHex4(file, record.packedFails);
    ReadHex4(file, record.packedState);
    ReadHex8(file, record.reservedLongA);
    ReadHex8(file, record.level);
    ReadHex8(file, record.reservedLongB);
    for (std::uint16_t& v : record.clearMask)
        ReadDecimal4(file, v);
    for (std::uint16_t& v : record.clearCount)
        ReadDecimal4(file, v);
    for (std::uint16_t& v : record.reloadFlag)
        ReadDecimal4(file, v);
    for (std::uint8_t& v : record.resultBytes)
        ReadHex2(file, v);
    for (std::uint8_t& v : record.boardBytes)
        ReadHex2(file, v);
    for (std::uint8_t& v : record.reservedTail)
        ReadDecimal2(file, v);
}

bool LoadProgress(ProgressRecord& record)
{
    std::FILE* file = std::fopen(SaveFileName, "r+");
    if (file == nullptr)
        return false;
    // Read into a copy: a file that is refused leaves the record as it was, and the
    // fields a short file does not supply keep the record's values.
    ProgressRecord loaded = record;
    ReadProgress(file, loaded);
    if (loaded.resultBytes[ResultSpareAIndex] > 9)
        loaded.resultBytes[ResultSpareAIndex] = 9;
    loaded.resultBytes[ResultSpareBIndex] = 1;
    std::fclose(file);
    if (loaded.Highest < 0x120)
        loaded.Highest = 0x120;
    loaded.reservedShort = 0;
    // A class of 5 or more is let through: the main loop ends the game on it before any
    // screen runs. Any other damage counts as no save file at all.
    if (loaded.currentClass < 5 && !WithinRanges(loaded))
        return false;
    record = loaded;
    return true;
}

int SaveProgress(ProgressRecord& record)
{
    // A save file that may not be written keeps the game from saving, even though the
    // rename below would get past it.
    if (::access(SaveFileName, F_OK) == 0 && ::access(SaveFileName, W_OK) != 0)
        return ScreenQuit;
    ProgressRecord saved = record;
    saved.resultBytes[ResultSpareBIndex] = 1;
    const std::string text = SaveText(saved);
    // A value wider than its field would shift every later field of the file.
    if (text.size() != static_cast<std::size_t>(SaveFileLength))
        return ScreenQuit;
    if (!WriteNewFile(text))
        return ScreenQuit;
    record.resultBytes[ResultSpareBIndex] = 1;
    if (std::rename(SaveFileNewName, SaveFileName) != 0) {
        std::remove(SaveFileNewName);
        return ScreenQuit;
    }
    std::FILE* file = std::fopen(SaveFileName, "r+");
    if (file == nullptr)
        return ScreenQuit;
    ReadProgress(file, record);
    std::fclose(file);
    return ScreenContinue;
}
