#include "frame/progress.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The new text is written beside the save file, under its name with this ending, and
// moved over it only once it is complete, so a failed save never leaves a half-written
// file behind.
constexpr const char* NewFileEnding = ".new";

// The fields of the file, run by run: how many values, the characters of each, and
// whether they are hexadecimal; 896 characters in all.
struct FieldRun {
    int count;
    int width;
    bool hex;
};
constexpr FieldRun SaveLayout[] = {
    {4, 4, false},   // classStep
    {4, 4, false},   // challengeMode
    {1, 4, true},    // Highest
    {1, 4, true},    // reservedShort
    {1, 4, false},   // currentClass
    {3, 4, true},    // packedClears, packedFails, packedState
    {3, 8, true},    // reservedLongA, level, reservedLongB
    {12, 4, false},  // clearMask, clearCount, reloadFlag
    {256, 2, true},  // resultBytes, boardBytes
    {128, 2, false}, // reservedTail
};

constexpr int LayoutLength()
{
    int length = 0;
    for (const FieldRun& run : SaveLayout)
        length += run.count * run.width;
    return length;
}
static_assert(LayoutLength() == SaveFileLength);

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

bool IsDigitOf(char c, bool hex)
{
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether the file holds every field, each in nothing but the digits its read takes. A
// missing or stray character would shift every read after it and leave a record of
// leftovers, which the game would then play and save as if it were the player's.
bool HoldsEveryField(std::FILE* file)
{
    char text[SaveFileLength];
    if (std::fread(text, 1, sizeof text, file) != sizeof text)
        return false;
    const char* at = text;
    for (const FieldRun& run : SaveLayout)
        for (int n = 0; n < run.count * run.width; ++n)
            if (!IsDigitOf(*at++, run.hex))
                return false;
    return true;
}

bool IsRegularFile(const char* name)
{
    struct stat status;
    return ::stat(name, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens the save file for reading and update, but only a regular file (a link is
// followed): a FIFO, a device or a folder at its name is no save file, and reading one
// could wait for ever. A device is not even opened; O_NONBLOCK covers what changes
// between the look and the open.
std::FILE* OpenSaveFile()
{
    if (!IsRegularFile(SaveFileName))
        return nullptr;
    const int descriptor = ::open(SaveFileName, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "r+");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// Where the save goes: the file the save file links to when that is a regular file, so
// that a save kept elsewhere through a link stays there and the link stays a link; else
// the save file's own name, so that a link to a device, a folder, a FIFO or nothing is
// replaced rather than written through.
std::string SaveTarget()
{
    struct stat status;
    if (::lstat(SaveFileName, &status) != 0 || !S_ISLNK(status.st_mode))
        return SaveFileName;
    char* resolved = ::realpath(SaveFileName, nullptr);
    if (resolved == nullptr)
        return SaveFileName;
    std::string target = resolved;
    std::free(resolved);
    return IsRegularFile(target.c_str()) ? target : SaveFileName;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the text to a new file, all of it or nothing. Whatever stands at the name (the
// leftover of an interrupted save, a FIFO, a link planted there) is removed first and the
// file made afresh, never opened where the name points.
bool WriteNewFile(const std::string& name, const std::string& text)
{
    ::unlink(name.c_str());
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    std::FILE* file = ::fdopen(descriptor, "w");
    if (file == nullptr) {
        ::close(descriptor);
        ::unlink(name.c_str());
        return false;
    }
    // Past a file-size limit the write must fail like a full disk, not kill the game
    // halfway through with the new file cut short.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = ::fsync(::fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    ::sigaction(SIGXFSZ, &previous, nullptr);
    if (!written)
        ::unlink(name.c_str());
    return written;
}

// Makes the rename itself last: until the folder is synced, a power cut can bring the old
// save back. A file system that cannot sync a folder (EINVAL) has nothing more to do.
bool SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    return synced;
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
    std::FILE* file = OpenSaveFile();
    if (file == nullptr)
        return false;
    // A file that is not a whole record counts as no save file at all.
    if (!HoldsEveryField(file)) {
        std::fclose(file);
        return false;
    }
    std::rewind(file);
    // Read into a copy: a file that is refused leaves the record as it was.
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
    // screen runs. Any other damage counts as no save file at all; so does class 0, which
    // the game never saves and which would only run this load again on every frame.
    if (loaded.currentClass == 0 || (loaded.currentClass < 5 && !WithinRanges(loaded)))
        return false;
    record = loaded;
    return true;
}

int SaveProgress(ProgressRecord& record)
{
    const std::string target = SaveTarget();
    // A save file that may not be written keeps the game from saving, even though the
    // rename below would get past it. Anything else at its name is no save file and is
    // replaced.
    if (IsRegularFile(target.c_str()) && ::access(target.c_str(), W_OK) != 0)
        return ScreenQuit;
    ProgressRecord saved = record;
    saved.resultBytes[ResultSpareBIndex] = 1;
    const std::string text = SaveText(saved);
    // A value wider than its field would shift every later field of the file.
    if (text.size() != static_cast<std::size_t>(SaveFileLength))
        return ScreenQuit;
    const std::string newName = target + NewFileEnding;
    if (!WriteNewFile(newName, text))
        return ScreenQuit;
    record.resultBytes[ResultSpareBIndex] = 1;
    if (std::rename(newName.c_str(), target.c_str()) != 0) {
        std::remove(newName.c_str());
        return ScreenQuit;
    }
    if (!SyncFolder(FolderOf(target)))
        return ScreenQuit;
    std::FILE* file = OpenSaveFile();
    if (file == nullptr)
        return ScreenQuit;
    ReadProgress(file, record);
    std::fclose(file);
    return ScreenContinue;
}
