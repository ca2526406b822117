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

// One formatted read of a field through a variable of the type its format fills; a read
// that finds nothing leaves the field as it was.
template <typename Value, typename Field>
void ReadField(std::FILE* file, const char* format, Field& field)
{
    Value value = static_cast<Value>(field);
    std::fscanf(file, format, &value);
    field = static_cast<Field>(value);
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
        ReadField<short>(file, "%04hd", v);
    for (std::uint16_t& v : record.challengeMode)
        ReadField<short>(file, "%04hd", v);
    ReadField<unsigned short>(file, "%04hx", record.Highest);
    ReadField<unsigned short>(file, "%04hx", record.reservedShort);
    ReadField<short>(file, "%04hd", record.currentClass);
    ReadField<unsigned short>(file, "%04hx", record.packedClears);
    ReadField<unsigned short>(file, "%04hx", record.packedFails);
    ReadField<unsigned short>(file, "%04hx", record.packedState);
    ReadField<unsigned long>(file, "%08lx", record.reservedLongA);
    ReadField<unsigned long>(file, "%08lx", record.level);
    ReadField<unsigned long>(file, "%08lx", record.reservedLongB);
    for (std::uint16_t& v : record.clearMask)
        ReadField<short>(file, "%04hd", v);
    for (std::uint16_t& v : record.clearCount)
        ReadField<short>(file, "%04hd", v);
    for (std::uint16_t& v : record.reloadFlag)
        ReadField<short>(file, "%04hd", v);
    for (std::uint8_t& v : record.resultBytes)
        ReadField<unsigned char>(file, "%02hhx", v);
    for (std::uint8_t& v : record.boardBytes)
        ReadField<unsigned char>(file, "%02hhx", v);
    for (std::uint8_t& v : record.reservedTail)
        ReadField<signed char>(file, "%02hhd", v);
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
