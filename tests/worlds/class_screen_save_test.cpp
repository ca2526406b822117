// The manual save through the whole game: the main loop loads a saved game in class 2, the
// player holds F2, and the file is written again with everything the record held.
#include <cstring>
#include <string>

#include "frame/signals.h"
#include "tests/test_support.h"
#include "worlds/class_screen.h"

namespace {

using ManualSaveTest = GameTest;

}  // namespace

TEST_F(ManualSaveTest, HoldingTheOwnKeyRewritesTheSaveFileUnchanged)
{
    ProgressRecord record{};
    NewProgress(record);
    record.classStep[0] = 3;
    record.classStep[1] = 3;
    record.challengeMode[0] = ModeShortcut;
    record.challengeMode[1] = ModeShortcut;
    record.Highest = 0x223;
    record.packedClears = 0x0020;
    record.packedState = 0x0004;
    record.reservedLongA = 0x1234;
    record.level = 1;
    record.clearMask[0] = 0x05;
    record.clearMask[1] = 0x03;
    record.clearCount[0] = 2;
    record.clearCount[1] = 2;
    record.resultBytes[1] = 0x05;
    record.resultBytes[5] = 0x03;
    for (int n = 0; n < 81; ++n)
        record.boardBytes[n] = static_cast<std::uint8_t>(n % 7);
    record.boardBytes[ExchangeMovesIndex] = 12;
    for (int n = 96; n < 128; ++n)
        record.boardBytes[n] = static_cast<std::uint8_t>(n);
    record.reservedTail[3] = 42;
    ASSERT_EQ(SaveProgress(record), ScreenContinue);
    const std::string saved = ReadWholeFile(SaveFileName);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(SaveFileLength));
    // A line end after the record is dropped by the next save: it shows the file was written.
    WriteWholeFile(SaveFileName, saved + "\n");

    std::memset(KeyHoldFrames, 0, sizeof KeyHoldFrames);
    fake::Reset({fake::Keys({KEY_INPUT_F2}), fake::Keys({KEY_INPUT_F2}), fake::Idle()});
    EXPECT_EQ(MainLoop(), 0);

    EXPECT_EQ(fake::WindowTitle(), "▼▼そらてんびん");
    EXPECT_EQ(ReadWholeFile(SaveFileName), saved);
}
