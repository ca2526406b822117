#include "frame/progress.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/test_support.h"

namespace {

using ProgressTest = GameTest;

// The file of a new record saved at once.
std::string NewRecordFile()
{
    return std::string(40, '0') + "0002" + std::string(282, '0') + "09" + "01" + std::string(566, '0');
}

// A save file that loads unchanged (Highest already at its floor).
std::string LoadableFile()
{
    std::string text = NewRecordFile();
    text.replace(32, 4, "0120");
    return text;
}

std::string Patched(std::string text, std::size_t at, const std::string& with)
{
    text.replace(at, with.size(), with);
    return text;
}

std::string SaveFile() { return ReadWholeFile(SaveFileName); }

ProgressRecord NewRecord()
{
    ProgressRecord record;
    NewProgress(record);
    return record;
}

bool Same(const ProgressRecord& a, const ProgressRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What InChild gives for an action still waiting at the deadline.
constexpr int Hung = -2;
constexpr unsigned ChildDeadlineSeconds = 10;

// Runs the action in a child process and returns its exit code; the child can lower its
// limits or drop root (permissions do not bind root) without touching the test, and an
// action that waits for ever (on a FIFO, say) is ended at the deadline instead of
// hanging the test.
int InChild(const std::function<int()>& action, bool asOtherUser, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    pid_t pid = fork();
    if (pid == 0) {
        alarm(ChildDeadlineSeconds);
        if (fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(200);
        }
        if (asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(201);
        _exit(action());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return Hung;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder's contents below it, sorted, each marked as ls -F marks it: a folder with /,
// a link with @, a FIFO with |.
std::string Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        const std::filesystem::file_status status = entry.symlink_status();
        if (std::filesystem::is_directory(status))
            name += '/';
        else if (std::filesystem::is_symlink(status))
            name += '@';
        else if (std::filesystem::is_fifo(status))
            name += '|';
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

TEST_F(ProgressTest, NewRecordSavesTheWorkedExampleAndLoadsItBackWithHighestRaised)
{
    ProgressRecord record = NewRecord();
    EXPECT_EQ(record.currentClass, 2);
    EXPECT_EQ(record.resultBytes[ResultSpareAIndex], 9);
    EXPECT_EQ(record.resultBytes[ResultSpareBIndex], 1);

    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    EXPECT_EQ(SaveFile(), NewRecordFile());
    EXPECT_TRUE(Same(record, NewRecord()));

    ProgressRecord loaded{};
    ASSERT_TRUE(LoadProgress(loaded));
    ProgressRecord expected = NewRecord();
    expected.Highest = 0x120;
    EXPECT_TRUE(Same(loaded, expected));

    ASSERT_EQ(SaveProgress(loaded), ScreenContinue);
    EXPECT_EQ(SaveFile(), LoadableFile());
    EXPECT_FALSE(std::filesystem::exists(folder / "game_Quilbery.fil.new"));
}

TEST_F(ProgressTest, SavedValuesUseTheirFieldsFormats)
{
    ProgressRecord record = NewRecord();
    record.level = 3;
    record.resultBytes[4 * 2 + 3] = 0xFF;
    record.classStep[3] = StepBossWon;
    record.clearMask[0] = 255;
    record.reservedTail[127] = 99;
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    const std::string text = SaveFile();
    ASSERT_EQ(text.size(), 896u);
    EXPECT_EQ(text.substr(64, 8), "00000003");
    EXPECT_EQ(text.substr(128 + 2 * 11, 2), "ff");
    EXPECT_EQ(text.substr(12, 4), "0007");
    EXPECT_EQ(text.substr(80, 4), "0255");
    EXPECT_EQ(text.substr(894, 2), "99");
}

TEST_F(ProgressTest, LoadAppliesItsFixUps)
{
    struct Case {
        std::size_t at;
        std::string text;
        std::function<int(const ProgressRecord&)> field;
        int expected;
    };
    auto highest = [](const ProgressRecord& r) { return int{r.Highest}; };
    auto spareA = [](const ProgressRecord& r) { return int{r.resultBytes[ResultSpareAIndex]}; };
    auto spareB = [](const ProgressRecord& r) { return int{r.resultBytes[ResultSpareBIndex]}; };
    auto reserved = [](const ProgressRecord& r) { return int{r.reservedShort}; };
    const Case cases[] = {
        {32, "0100", highest, 0x120}, {32, "0448", highest, 0x448}, {32, "011f", highest, 0x120},
        {326, "ff", spareA, 9},       {326, "05", spareA, 5},       {326, "0a", spareA, 9},
        {328, "00", spareB, 1},       {328, "7f", spareB, 1},       {36, "1234", reserved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.at));
        WriteWholeFile(SaveFileName, Patched(NewRecordFile(), c.at, c.text));
        ProgressRecord record{};
        ASSERT_TRUE(LoadProgress(record));
        EXPECT_EQ(c.field(record), c.expected);
    }
}

TEST_F(ProgressTest, LoadedFileGoesOutAgainByteForByteWhateverItsSpareBytesHold)
{
    // Every byte without meaning set, board bytes 82-127 included; the fields with a
    // meaning hold values the game can reach.
    std::string text = LoadableFile();
    std::mt19937 random(7);
    const char* hex = "0123456789abcdef";
    for (std::size_t at = 56; at < 64; ++at)
        text[at] = hex[random() % 16];
    for (std::size_t at = 72; at < 80; ++at)
        text[at] = hex[random() % 16];
    for (std::size_t at = 128 + 2 * 16; at < 128 + 2 * 99; ++at)
        text[at] = hex[random() % 16];
    for (std::size_t at = 128 + 2 * 101; at < 640; ++at)
        text[at] = hex[random() % 16];
    for (std::size_t at = 640; at < 896; ++at)
        text[at] = static_cast<char>('0' + random() % 10);
    text = Patched(text, 0, "00070005");
    WriteWholeFile(SaveFileName, text);

    ProgressRecord record{};
    ASSERT_TRUE(LoadProgress(record));
    EXPECT_EQ(record.boardBytes[127], std::stoi(text.substr(384 + 2 * 127, 2), nullptr, 16));
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    EXPECT_EQ(SaveFile(), text);
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    EXPECT_EQ(SaveFile(), text);
}

TEST_F(ProgressTest, UpperCaseDigitsLoadAndGoOutLowerCaseAndTrailingCharactersAreDropped)
{
    std::string text = Patched(LoadableFile(), 32, "01A0");
    text = Patched(text, 384 + 2 * 96, "FEdC");
    WriteWholeFile(SaveFileName, text + "\r\n0123");

    ProgressRecord record{};
    ASSERT_TRUE(LoadProgress(record));
    EXPECT_EQ(record.Highest, 0x1A0);
    EXPECT_EQ(record.boardBytes[96], 0xFE);
    EXPECT_EQ(record.boardBytes[97], 0xDC);
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    std::string lower = Patched(LoadableFile(), 32, "01a0");
    lower = Patched(lower, 384 + 2 * 96, "fedc");
    EXPECT_EQ(SaveFile(), lower);
}

TEST_F(ProgressTest, FileThatIsNoWholeRecordIsRefusedAndLeftAsItWas)
{
    // A game in class 3 with clears in its Result bytes.
    std::string good = Patched(LoadableFile(), 0, "00020003");
    good = Patched(good, 40, "0003");
    good = Patched(good, 128 + 2 * 8, "0f03");
    std::string plainText;
    while (plainText.size() < 1000)
        plainText += "Notes for Saturday: buy milk, call Hana, water the plants.\n";

    const std::pair<const char*, std::string> refused[] = {
        {"an empty file", ""},
        {"the first 100 characters of a save", good.substr(0, 100)},
        {"one character short", good.substr(0, 895)},
        {"one character short, a line end after it", good.substr(0, 895) + "\n"},
        {"zzzz in the middle of a field", Patched(good, 34, "zzzz")},
        {"a plain text file", plainText},
        {"a hexadecimal digit in a decimal field", Patched(good, 0, "000a")},
        {"a sign", Patched(good, 16, "+001")},
        {"a space before a number", Patched(good, 48, " 012")},
        {"a 0x before a number", Patched(good, 56, "0x000012")},
        {"a line end inside the file", Patched(good, 500, "\n")},
        {"class 0, which the game never saves", Patched(good, 40, "0000")},
    };
    for (const auto& [what, text] : refused) {
        SCOPED_TRACE(what);
        WriteWholeFile(SaveFileName, text);
        ProgressRecord record = NewRecord();
        record.boardBytes[10] = 0x33;
        const ProgressRecord before = record;
        EXPECT_FALSE(LoadProgress(record));
        EXPECT_TRUE(Same(record, before));
        EXPECT_EQ(SaveFile(), text);
    }

    WriteWholeFile(SaveFileName, good);
    ProgressRecord record{};
    ASSERT_TRUE(LoadProgress(record));
    EXPECT_EQ(record.currentClass, 3);
    EXPECT_EQ(record.resultBytes[9], 0x03);
}

TEST_F(ProgressTest, FileWithValuesTheGameNeverWritesIsRefusedAndTheRecordLeftAlone)
{
    const std::pair<std::size_t, std::string> refused[] = {
        {0, "0008"},        // a classStep above StepBossWon
        {12, "-001"},       // a negative step reads as 65535
        {16, "0006"},       // a challengeMode above ModeFailed
        {28, "9999"},
        {64, "00000004"},   // a level above Lv.4
        {64, "ffffffff"},
        {112, "0003"},      // a reloadFlag above ReloadNewStage
        {124, "0100"},
        {80, "0256"},       // a clear mask wider than 8 stages
        {96, "-999"},       // a clear count that would not fit its field again
        {32, "0449"},       // Highest beyond Lv.4, class 4, 8 clears
        {52, "0006"},       // class 1's sub-game beyond the last kind
        {640 + 2 * 77, "-5"},  // a tail byte that would not fit its field again
    };
    for (const auto& [at, text] : refused) {
        SCOPED_TRACE(text + " at " + std::to_string(at));
        WriteWholeFile(SaveFileName, Patched(LoadableFile(), at, text));
        ProgressRecord record{};
        record.boardBytes[5] = 42;
        const ProgressRecord before = record;
        EXPECT_FALSE(LoadProgress(record));
        EXPECT_TRUE(Same(record, before));
    }

    // Other classes' fields of packedState are the game's own values.
    const std::pair<std::size_t, std::string> accepted[] = {{52, "fff5"}, {40, "0001"}, {40, "0004"}};
    for (const auto& [at, text] : accepted) {
        SCOPED_TRACE(text + " at " + std::to_string(at));
        WriteWholeFile(SaveFileName, Patched(LoadableFile(), at, text));
        ProgressRecord record{};
        EXPECT_TRUE(LoadProgress(record));
    }
}

TEST_F(ProgressTest, ClassOfFiveOrMoreIsLoadedAsReadWhateverElseTheFileHolds)
{
    std::string text = Patched(LoadableFile(), 40, "0007");
    text = Patched(text, 64, "00000009");
    WriteWholeFile(SaveFileName, text);
    ProgressRecord record{};
    ASSERT_TRUE(LoadProgress(record));
    EXPECT_EQ(record.currentClass, 7);
}

TEST_F(ProgressTest, ReadOnlySaveFileCountsAsMissingAndRefusesTheSave)
{
    WriteWholeFile(SaveFileName, LoadableFile());
    chmod(SaveFileName, 0444);
    chmod(folder.c_str(), 0777);
    const int code = InChild(
        [] {
            ProgressRecord record = NewRecord();
            if (LoadProgress(record))
                return 1;
            return SaveProgress(record);
        },
        true);
    EXPECT_EQ(code, ScreenQuit);
    EXPECT_EQ(SaveFile(), LoadableFile());
}

TEST_F(ProgressTest, FailedSaveLeavesTheOldFileByteForByte)
{
    const std::string old = Patched(LoadableFile(), 0, "0003");
    auto saveNew = [] {
        ProgressRecord record = NewRecord();
        record.level = 1;
        return SaveProgress(record);
    };

    // A folder in which nothing new may be written.
    WriteWholeFile(SaveFileName, old);
    chmod(SaveFileName, 0666);
    chmod(folder.c_str(), 0555);
    EXPECT_EQ(InChild(saveNew, true), ScreenQuit);
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(SaveFile(), old);

    // A file-size limit halfway through the file: the write fails like a full disk, and
    // the signal the limit raises does not kill the game.
    EXPECT_EQ(InChild(saveNew, false, 500), ScreenQuit);
    EXPECT_EQ(SaveFile(), old);
    EXPECT_FALSE(std::filesystem::exists(folder / "game_Quilbery.fil.new"));

    // The same save with room enough goes through.
    EXPECT_EQ(InChild(saveNew, false, 4096), ScreenContinue);
    EXPECT_EQ(SaveFile().substr(64, 8), "00000001");
}

TEST_F(ProgressTest, SaveFileThatIsALinkStaysALinkAndItsTargetTakesTheSave)
{
    const std::filesystem::path synced = folder / "synced";
    std::filesystem::create_directory(synced);
    WriteWholeFile(synced / "quilbery.fil", LoadableFile());
    std::filesystem::create_symlink("synced/quilbery.fil", SaveFileName);

    ProgressRecord record{};
    ASSERT_TRUE(LoadProgress(record));
    record.level = 2;
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFileName));
    EXPECT_EQ(ReadWholeFile(synced / "quilbery.fil"), Patched(LoadableFile(), 64, "00000002"));
    EXPECT_FALSE(std::filesystem::exists(folder / "game_Quilbery.fil.new"));
    EXPECT_FALSE(std::filesystem::exists(synced / "quilbery.fil.new"));

    ProgressRecord again{};
    ASSERT_TRUE(LoadProgress(again));
    EXPECT_EQ(again.level, 2u);
}

// Whatever stands at the save file's name or at the name its new text is written under,
// the load and the save return, the load reads nothing but a regular file, the save
// writes through a link only into a regular file, and nothing of the save is left lying
// about; the player's notes beside the save are never touched.
TEST_F(ProgressTest, WhatStandsAtTheSaveNamesDecidesWhatIsReadAndWhatTheSaveReplaces)
{
    namespace fs = std::filesystem;
    const std::string newName = std::string(SaveFileName) + ".new";
    const std::string old = LoadableFile();
    const std::string saved = Patched(NewRecordFile(), 64, "00000002");
    const std::string notes = "Notes for Saturday: buy milk.\n";
    auto fifo = [](const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0666), 0); };
    auto link = [](const std::string& to, const std::string& at) { fs::create_symlink(to, at); };
    // Writable by anyone, for the cases run as another user.
    auto file = [](const std::string& name, const std::string& text) {
        WriteWholeFile(name, text);
        chmod(name.c_str(), 0666);
    };
    auto linkedSave = [&] {
        fs::create_directory("synced");
        file("synced/quilbery.fil", old);
        link("synced/quilbery.fil", SaveFileName);
    };

    struct Case {
        const char* what;
        std::function<void()> make;
        bool asOtherUser;
        bool loads;
        int saveResult;
        const char* leaves;                         // the folder after the save
        std::pair<const char*, std::string> holds;  // a file and its text after the save
    };
    const Case cases[] = {
        {"a FIFO at the save's name", [&] { fifo(SaveFileName); }, false, false, ScreenContinue,
         "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a folder at the save's name", [&] { fs::create_directory(SaveFileName); }, false, false, ScreenQuit,
         "game_Quilbery.fil/ notes.txt", {"notes.txt", notes}},
        {"a link to a save file", linkedSave, false, true, ScreenContinue,
         "game_Quilbery.fil@ notes.txt synced/ synced/quilbery.fil", {"synced/quilbery.fil", saved}},
        // Run as another user: with root's rights a save through the link would replace
        // the machine's /dev/null.
        {"a link to a device", [&] { link("/dev/null", SaveFileName); }, true, false, ScreenContinue,
         "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a link to a FIFO",
         [&] {
             fifo("pipe");
             link("pipe", SaveFileName);
         },
         false, false, ScreenContinue, "game_Quilbery.fil notes.txt pipe|", {SaveFileName, saved}},
        {"a link to a folder",
         [&] {
             fs::create_directory("elsewhere");
             link("elsewhere", SaveFileName);
         },
         false, false, ScreenContinue, "elsewhere/ game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        // No save file is read-only here: the link is replaced, not taken for one.
        {"a link to a folder no one may write",
         [&] {
             fs::create_directory("elsewhere");
             chmod("elsewhere", 0555);
             link("elsewhere", SaveFileName);
         },
         true, false, ScreenContinue, "elsewhere/ game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a link to nothing", [&] { link("gone.fil", SaveFileName); }, false, false, ScreenContinue,
         "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a link to itself", [&] { link(SaveFileName, SaveFileName); }, false, false, ScreenContinue,
         "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a FIFO at the new file's name",
         [&] {
             file(SaveFileName, old);
             fifo(newName);
         },
         false, true, ScreenContinue, "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a link to the notes at the new file's name",
         [&] {
             file(SaveFileName, old);
             link("notes.txt", newName);
         },
         false, true, ScreenContinue, "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        {"a link to the notes at the new name of a linked save",
         [&] {
             linkedSave();
             link("../notes.txt", "synced/quilbery.fil.new");
         },
         false, true, ScreenContinue, "game_Quilbery.fil@ notes.txt synced/ synced/quilbery.fil",
         {"synced/quilbery.fil", saved}},
        {"another user's read-only file at the new file's name",
         [&] {
             file(SaveFileName, old);
             WriteWholeFile(newName, "left over");
             chmod(newName.c_str(), 0444);
         },
         true, true, ScreenContinue, "game_Quilbery.fil notes.txt", {SaveFileName, saved}},
        // A folder cannot be cleared away: the save fails and changes nothing.
        {"a folder at the new file's name",
         [&] {
             file(SaveFileName, old);
             fs::create_directory(newName);
         },
         false, true, ScreenQuit, "game_Quilbery.fil game_Quilbery.fil.new/ notes.txt", {SaveFileName, old}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        chmod(folder.c_str(), 0777);
        WriteWholeFile("notes.txt", notes);
        c.make();

        const int loaded = InChild(
            [] {
                ProgressRecord record = NewRecord();
                return LoadProgress(record) ? 1 : 0;
            },
            c.asOtherUser);
        EXPECT_NE(loaded, Hung) << "the load did not return";
        EXPECT_EQ(loaded, c.loads ? 1 : 0);
        const int result = InChild(
            [] {
                ProgressRecord record = NewRecord();
                record.level = 2;
                return SaveProgress(record);
            },
            c.asOtherUser);
        EXPECT_NE(result, Hung) << "the save did not return";
        EXPECT_EQ(result, c.saveResult);

        EXPECT_EQ(Listing(folder), c.leaves);
        EXPECT_EQ(ReadWholeFile("notes.txt"), notes);
        const auto& [holder, text] = c.holds;
        // Only a regular file is read: a FIFO left by a fault would hang the test.
        if (fs::is_regular_file(holder))
            EXPECT_EQ(ReadWholeFile(holder), text);
        else
            ADD_FAILURE() << holder << " is no regular file";
    }
}

TEST_F(ProgressTest, ValueTooWideForItsFieldIsNotSaved)
{
    WriteWholeFile(SaveFileName, LoadableFile());
    ProgressRecord record = NewRecord();
    record.clearCount[2] = 10000;
    EXPECT_EQ(SaveProgress(record), ScreenQuit);
    EXPECT_EQ(SaveFile(), LoadableFile());
}

// Random, mutated and cut-off files: a load either refuses the file or gives a record
// whose values the game can use, which then saves and loads back unchanged; a file cut
// short is always refused.
TEST_F(ProgressTest, RandomAndDamagedFilesNeverLoadAValueOutOfRange)
{
    std::mt19937 random(20261214);
    const std::string alphabet = "0123456789abcdefABCDEF-+ xX\n\t.z";
    int loads = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        switch (round % 3) {
        case 0:  // random characters of any length
            text.resize(random() % 1000);
            for (char& c : text)
                c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
            break;
        case 1:  // a good file with a few characters changed, mostly to other digits
            text = LoadableFile();
            for (int n = random() % 6; n >= 0; --n)
                text[random() % text.size()] =
                    random() % 8 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>('0' + random() % 10);
            break;
        default:  // a good file cut short
            text = LoadableFile().substr(0, random() % 897);
            break;
        }
        WriteWholeFile(SaveFileName, text);

        std::FILE* file = std::fopen(SaveFileName, "r");
        ASSERT_NE(file, nullptr);
        ProgressRecord read{};
        ReadProgress(file, read);
        std::fclose(file);

        ProgressRecord record{};
        const bool loaded = LoadProgress(record);
        ASSERT_FALSE(loaded && text.size() < 896u) << "round " << round;
        if (!loaded)
            continue;
        ++loads;
        if (record.currentClass >= 5)
            continue;
        for (int i = 0; i < 4; ++i) {
            ASSERT_LE(record.classStep[i], StepBossWon);
            ASSERT_LE(record.challengeMode[i], ModeFailed);
            ASSERT_LE(record.reloadFlag[i], ReloadNewStage);
            ASSERT_LE(record.clearMask[i], 0xFF);
        }
        ASSERT_LE(record.level, MaxLevel);
        ASSERT_LE(record.Highest, MaxHighest);
        ASSERT_EQ(SaveProgress(record), ScreenContinue);
        ASSERT_EQ(SaveFile().size(), 896u);
        ProgressRecord again{};
        ASSERT_TRUE(LoadProgress(again));
        ASSERT_TRUE(Same(again, record)) << "round " << round;
    }
    // Cut-off files never load, so the loads come from the files with changed digits.
    EXPECT_GT(loads, 500) << loads;
}

}  // namespace
