// A new player from the first-time guide into class 2, through the real main loop: the
// guide, the first board, the drags to the first star, its celebration, the step going up
// and the save file that keeps it.
#include "frame/progress.h"
#include "frame/screens.h"
#include "tests/worlds/class2/class2_test_support.h"

namespace {

using Class2NewGameTest = GameTest;

void AppendDrag(BoardCell from, BoardCell to)
{
    fake::Append(fake::OnCell(from.row, from.col, true));
    fake::Append(fake::OnCell(to.row, to.col, true));
    fake::Append(fake::OnCell(to.row, to.col, false));
}

TEST_F(Class2NewGameTest, GuideThenClassTwoThenTheFirstStarIsSaved)
{
    // The guide runs its pages and waits for a key; the WaitKey finds the key wherever it is.
    fake::Append(fake::Idle(), 600);
    fake::Append(fake::Keys({AnyKey}));
    fake::Append(fake::Idle(), 5);
    // The game's own example, from the start layout to the star at [-26,22].
    AppendDrag({5, 7}, {4, 8});
    AppendDrag({0, 1}, {5, 7});
    AppendDrag({0, 7}, {0, 1});
    AppendDrag({0, 2}, {0, 7});
    AppendDrag({4, 8}, {0, 2});
    // The celebration, then the key that acknowledges it.
    fake::Append(fake::Idle(), 120);
    fake::Append(fake::Keys({AnyKey}));
    fake::Append(fake::Idle(), 3);

    EXPECT_EQ(MainLoop(), 0);

    bool guide = false, introduction = false, star = false, acknowledged = false;
    for (const fake::Frame& frame : fake::Frames()) {
        guide |= Shows(frame, "はじめて[おためし]されるかたへ");
        introduction |= Shows(frame, "さあカードのこうかんをかいしして…");
        star |= Shows(frame, "☆ホシ[1つめ]クリア!!");
        acknowledged |= fake::CountCalls(frame, fake::CallKind::WaitKey) > 0 && star;
    }
    EXPECT_TRUE(guide);
    EXPECT_TRUE(introduction);
    EXPECT_TRUE(star);
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(fake::WindowTitle(), "▼▼そらてんびん");

    ProgressRecord saved{};
    ASSERT_TRUE(LoadProgress(saved));
    EXPECT_EQ(saved.currentClass, 2);
    EXPECT_EQ(saved.classStep[1], 2);
    EXPECT_EQ(saved.challengeMode[1], ModeClassUp);
    EXPECT_EQ(saved.clearCount[1], 1);
    EXPECT_EQ(saved.clearMask[1], 0x10);
    EXPECT_EQ(saved.resultBytes[4], 0x10);
    EXPECT_EQ(PackedField(saved.packedClears, 2), 1);
    EXPECT_EQ(saved.Highest, 0x121);
    // The board is saved as it stands, on the star.
    EXPECT_EQ(saved.boardBytes[1], 18);  // the 5 of hearts where the 2 of spades was
}

}  // namespace
