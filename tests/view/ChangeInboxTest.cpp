// The inbox between the model's threads and the GUI thread: one wake-up per
// batch, and pels merged into one rectangle per window.
#include <gtest/gtest.h>

#include "platform/view/ChangeInbox.h"

namespace {

bool sameRect(const RECTL& a, const RECTL& b)
{
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

TEST(ChangeInboxTest, OnlyTheFirstRecordOfABatchWakes)
{
    ChangeInbox inbox;
    EXPECT_TRUE(inbox.recordPels(7, RECTL{0, 0, 1, 1}));
    EXPECT_FALSE(inbox.recordStructural());
    EXPECT_FALSE(inbox.recordPels(8, RECTL{0, 0, 1, 1}));
    inbox.take();
    EXPECT_TRUE(inbox.recordStructural());
}

TEST(ChangeInboxTest, PelsOfAWindowMergeIntoTheirBoundingRectangle)
{
    ChangeInbox inbox;
    inbox.recordPels(7, RECTL{10, 20, 11, 21});
    inbox.recordPels(9, RECTL{0, 0, 5, 5});
    inbox.recordPels(7, RECTL{3, 40, 4, 41});
    inbox.recordPels(7, RECTL{12, 25, 30, 26});
    ChangeInbox::Batch batch = inbox.take();
    EXPECT_FALSE(batch.structural);
    ASSERT_EQ(batch.dirty.size(), 2u);
    EXPECT_EQ(batch.dirty[0].first, 7u);
    EXPECT_TRUE(sameRect(batch.dirty[0].second, RECTL{3, 20, 30, 41}));
    EXPECT_EQ(batch.dirty[1].first, 9u);
    EXPECT_TRUE(sameRect(batch.dirty[1].second, RECTL{0, 0, 5, 5}));
}

TEST(ChangeInboxTest, TakeEmptiesTheInbox)
{
    ChangeInbox inbox;
    inbox.recordStructural();
    inbox.recordPels(7, RECTL{0, 0, 2, 2});
    ChangeInbox::Batch first = inbox.take();
    EXPECT_TRUE(first.structural);
    EXPECT_EQ(first.dirty.size(), 1u);
    ChangeInbox::Batch second = inbox.take();
    EXPECT_FALSE(second.structural);
    EXPECT_TRUE(second.dirty.empty());
}

// Pels inside what this thread recorded and the GUI thread has not taken
// yet need no record; once taken, or in another inbox, they do.
TEST(ChangeInboxTest, PelsAlreadyWaitingAreNotRecordedTwice)
{
    ChangeInbox inbox;
    EXPECT_TRUE(inbox.recordPels(7, RECTL{0, 0, 10, 10}));
    EXPECT_FALSE(inbox.recordPels(7, RECTL{2, 2, 3, 3}));
    ChangeInbox::Batch first = inbox.take();
    ASSERT_EQ(first.dirty.size(), 1u);
    EXPECT_TRUE(sameRect(first.dirty[0].second, RECTL{0, 0, 10, 10}));
    EXPECT_TRUE(inbox.recordPels(7, RECTL{2, 2, 3, 3}));
    ChangeInbox::Batch second = inbox.take();
    ASSERT_EQ(second.dirty.size(), 1u);
    EXPECT_TRUE(sameRect(second.dirty[0].second, RECTL{2, 2, 3, 3}));
    ChangeInbox other;
    EXPECT_TRUE(other.recordPels(7, RECTL{0, 0, 1, 1}));
    EXPECT_EQ(other.take().dirty.size(), 1u);
}

}  // namespace
