/*
 * Checks that each result-wait entry is set and cleared on its own, leaving the others as they
 * were, and that the pending notice starts at NoticeNone and keeps what it is given.
 */
#include "frame/signals.h"
#include "tests/test_support.h"

namespace {

using SignalsTest = GameTest;

TEST_F(SignalsTest, ResultWaitEntriesAreIndependentAndNoticeIsKept)
{
    SetResultWait(2, 1);
    for (int i : {0, 1, 3})
        EXPECT_EQ(GetResultWait(i), 0) << i;
    EXPECT_EQ(GetResultWait(2), 1);
    ClearResultWait(0);
    EXPECT_EQ(GetResultWait(0), 0);
    EXPECT_EQ(GetResultWait(2), 1);
    ClearResultWait(2);
    EXPECT_EQ(GetResultWait(2), 0);

    EXPECT_EQ(GetPendingNotice(), NoticeNone);
    SetPendingNotice(NoticeLevelUp);
    EXPECT_EQ(GetPendingNotice(), NoticeLevelUp);
}

}  // namespace
