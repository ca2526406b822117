#include "tests/long_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>

#include "frame/screens.h"
#include "tests/test_support.h"

namespace {

// The fields of the record, for the messages.
struct FieldSpan {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::size_t width;  // bytes of one value
};

#define FIELD(name, width) {#name, offsetof(ProgressRecord, name), sizeof(ProgressRecord::name), width}
const FieldSpan Fields[] = {
    FIELD(classStep, 2),     FIELD(challengeMode, 2), FIELD(Highest, 2),      FIELD(reservedShort, 2),
    FIELD(currentClass, 2),  FIELD(packedClears, 2),  FIELD(packedFails, 2),  FIELD(packedState, 2),
    FIELD(reservedLongA, 4), FIELD(level, 4),         FIELD(reservedLongB, 4), FIELD(clearMask, 2),
    FIELD(clearCount, 2),    FIELD(reloadFlag, 2),    FIELD(resultBytes, 1),  FIELD(boardBytes, 1),
    FIELD(reservedTail, 1),
};
#undef FIELD

unsigned ValueAt(const ProgressRecord& record, const FieldSpan& field, std::size_t index)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + field.offset + index * field.width;
    if (field.width == 1)
        return bytes[0];
    if (field.width == 2) {
        std::uint16_t v;
        std::memcpy(&v, bytes, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// The 4-bit fields, class c in bits 4(c - 1) to 4c - 1. Failures are charged in classes 3
// and 4 only, at most 3 + 1 + 8 in class 3 (15 for an instant out) and 3 + 8 in class 4
// before the stock is used up; packedState holds class 1's sub-game (0 to 5), class 2's
// comet (active 1 or survived 2, never both), class 3's tile bonus (0 or 1), and nothing
// of class 4; packedClears holds the clears of classes 2 to 4 at this level, and class
// 1's field is touched only by a level up, which clears both words.
std::string PackedFieldFaults(const ProgressRecord& r, const ProgressRecord& loaded)
{
    std::ostringstream out;
    auto field = [](std::uint16_t packed, int c) { return PackedField(packed, c); };
    if (field(r.packedFails, 1) != 0 || field(r.packedFails, 2) != 0)
        out << " packedFails charged to class 1 or 2: " << std::hex << r.packedFails << std::dec;
    const int fails3 = field(r.packedFails, 3);
    if (fails3 > 12 && fails3 != 15)
        out << " class 3's failures=" << fails3;
    if (field(r.packedFails, 4) > 11)
        out << " class 4's failures=" << field(r.packedFails, 4);
    if (field(r.packedState, 1) > 5)
        out << " class 1's sub-game=" << field(r.packedState, 1);
    if (field(r.packedState, 2) > 2)
        out << " class 2's comet bits=" << field(r.packedState, 2);
    if (field(r.packedState, 3) > 1)
        out << " class 3's tile bonus=" << field(r.packedState, 3);
    // Both are cleared with the whole word at a level up.
    if (field(r.packedState, 4) != field(loaded.packedState, 4) && field(r.packedState, 4) != 0)
        out << " class 4's field of packedState changed";
    if (field(r.packedClears, 1) != field(loaded.packedClears, 1) && field(r.packedClears, 1) != 0)
        out << " class 1's field of packedClears changed";
    for (int c = 2; c <= 4; ++c)
        if (field(r.packedClears, c) > 8)
            out << " class " << c << "'s clears in packedClears=" << field(r.packedClears, c);
    return out.str();
}

// When the board in the record is class 4's (list head A at (1,1), the monument in the
// centre): the count cell (1,4) holds 0 or 0x28 + n with n up to 20, and the first n of
// the 20 slots each hold a registered command (0x50 + a code that has a list item, never
// おわり).
std::string Class4ProgramFaults(const ProgressRecord& r)
{
    static constexpr int slots[20][2] = {{1, 2}, {1, 3}, {1, 6}, {1, 7}, {2, 6}, {2, 7}, {3, 2}, {3, 3}, {3, 6}, {3, 7},
                                         {4, 2}, {4, 3}, {4, 6}, {4, 7}, {5, 2}, {5, 3}, {5, 6}, {5, 7}, {6, 2}, {6, 7}};
    const std::uint8_t* board = r.boardBytes;
    if (board[9 * 1 + 1] != 0x1F || board[9 * 4 + 4] != 0x18)
        return "";
    std::ostringstream out;
    const int count = board[9 * 1 + 4];
    if (count != 0 && (count < 0x28 || count > 0x28 + 20)) {
        out << " class 4's count cell=" << std::hex << count << std::dec;
        return out.str();
    }
    const int n = count == 0 ? 0 : count - 0x28;
    for (int s = 0; s < n; ++s) {
        const int v = board[9 * slots[s][0] + slots[s][1]];
        const int code = v - 0x50;
        if (code < 0 || code > 21 || code == 7 || code == 8 || code == 9)
            out << " class 4's slot " << s << "=" << std::hex << v << std::dec;
    }
    return out.str();
}

}  // namespace

std::string Dump(const ProgressRecord& record)
{
    std::ostringstream out;
    out << std::hex;
    for (const FieldSpan& field : Fields) {
        out << "  " << field.name << ":";
        const std::size_t count = field.size / field.width;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned v = ValueAt(record, field, i);
            if (count == 128 && v == 0)
                continue;
            out << ' ';
            if (count == 128)
                out << '[' << std::dec << i << std::hex << "]=";
            out << v;
        }
        out << '\n';
    }
    return out.str();
}

std::string Differences(const ProgressRecord& a, const ProgressRecord& b)
{
    std::ostringstream out;
    out << std::hex;
    for (const FieldSpan& field : Fields) {
        const std::size_t count = field.size / field.width;
        for (std::size_t i = 0; i < count; ++i) {
            if (ValueAt(a, field, i) != ValueAt(b, field, i))
                out << ' ' << field.name << '[' << std::dec << i << std::hex << "] " << ValueAt(a, field, i)
                    << " vs " << ValueAt(b, field, i) << ';';
        }
    }
    return out.str();
}

std::string RecordFaults(const ProgressRecord& r, const ProgressRecord& loaded)
{
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        if (r.classStep[i] > StepBossWon)
            out << " classStep[" << i << "]=" << r.classStep[i];
        if (r.challengeMode[i] > ModeFailed)
            out << " challengeMode[" << i << "]=" << r.challengeMode[i];
        if (r.reloadFlag[i] > ReloadNewStage)
            out << " reloadFlag[" << i << "]=" << r.reloadFlag[i];
        if (r.clearMask[i] > 0xFF)
            out << " clearMask[" << i << "]=" << r.clearMask[i];
        if (r.clearCount[i] > 9999)
            out << " clearCount[" << i << "]=" << r.clearCount[i];
    }
    if (r.currentClass > 4)
        out << " currentClass=" << r.currentClass;
    if (r.level > MaxLevel)
        out << " level=" << r.level;
    if (r.Highest > MaxHighest)
        out << " Highest=0x" << std::hex << r.Highest << std::dec;
    if (r.reservedShort != 0)
        out << " reservedShort=" << r.reservedShort;
    for (int i = 0; i < 128; ++i)
        if (r.reservedTail[i] > 99)
            out << " reservedTail[" << i << "]=" << int{r.reservedTail[i]};
    if (r.resultBytes[ResultSpareAIndex] > 9)
        out << " resultSpareA=" << int{r.resultBytes[ResultSpareAIndex]};
    if (r.resultBytes[ResultSpareBIndex] != 1)
        out << " resultSpareB=" << int{r.resultBytes[ResultSpareBIndex]};

    // Bytes without a meaning: everything of resultBytes but the clear table and the spares,
    // boardBytes past the board and the exchange count, the reserved fields.
    for (int i = 16; i < 128; ++i)
        if (i != ResultSpareAIndex && i != ResultSpareBIndex && r.resultBytes[i] != loaded.resultBytes[i])
            out << " resultBytes[" << i << "] changed";
    for (int i = ExchangeMovesIndex + 1; i < 128; ++i)
        if (r.boardBytes[i] != loaded.boardBytes[i])
            out << " boardBytes[" << i << "] changed";
    if (r.reservedLongA != loaded.reservedLongA || r.reservedLongB != loaded.reservedLongB ||
        std::memcmp(r.reservedTail, loaded.reservedTail, sizeof r.reservedTail) != 0)
        out << " a reserved field changed";
    out << PackedFieldFaults(r, loaded) << Class4ProgramFaults(r);
    return out.str();
}

std::string SaveWatch::Check(const ProgressRecord& record)
{
    struct stat now {};
    if (stat(SaveFileName, &now) != 0)
        return "";
    if (now.st_ino == lastFile.st_ino && now.st_mtim.tv_sec == lastFile.st_mtim.tv_sec &&
        now.st_mtim.tv_nsec == lastFile.st_mtim.tv_nsec && now.st_size == lastFile.st_size)
        return "";
    lastFile = now;
    ++saves;
    const std::string text = ReadWholeFile(SaveFileName);
    if (text.size() != static_cast<std::size_t>(SaveFileLength) ||
        text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return "the save file is not 896 characters of 0-9a-f: " + text;
    ProgressRecord back{};
    if (!LoadProgress(back))
        return "the save file does not load";
    ProgressRecord expected = record;
    if (expected.Highest < 0x120)
        expected.Highest = 0x120;
    if (std::memcmp(&back, &expected, sizeof back) != 0)
        return "the save file loads to another record:" + Differences(back, expected);
    return "";
}

namespace {

const ScreenWatcher* watching = nullptr;
ScreenFunction originals[5];

template <int Screen>
int Watched(ProgressRecord& record, ScreenResources& resources)
{
    const int result = originals[Screen](record, resources);
    return (*watching)(Screen, result, record);
}

}  // namespace

int MainLoopWatched(const ScreenWatcher& watcher)
{
    std::copy(std::begin(ScreenTable), std::end(ScreenTable), std::begin(originals));
    ScreenTable[0] = Watched<0>;
    ScreenTable[1] = Watched<1>;
    ScreenTable[2] = Watched<2>;
    ScreenTable[3] = Watched<3>;
    ScreenTable[4] = Watched<4>;
    watching = &watcher;
    const int result = MainLoop();
    std::copy(std::begin(originals), std::end(originals), std::begin(ScreenTable));
    watching = nullptr;
    return result;
}
