// The driver's record of frame titles stays bounded over a long run yet
// keeps what a test can still ask about: a live frame's titles and those of
// the frames destroyed last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TitleHistory.h"

namespace {

HWND frameNumber(std::size_t n)
{
    return static_cast<HWND>(1000 + n);
}

TEST(TitleHistoryTest, DestroyedFramesAreKeptOnlyWhileAmongTheLastDestroyed)
{
    TitleHistory history;
    const HWND live = frameNumber(0);
    history.record(live, "Live 5 %");
    for (std::size_t n = 1; n <= TitleHistory::RETIRED_LIMIT + 1; ++n) {
        history.record(frameNumber(n), "Closed " + std::to_string(n));
        history.retire(frameNumber(n));
    }
    EXPECT_TRUE(history.of(frameNumber(1)).empty());
    EXPECT_EQ(history.of(frameNumber(2)), std::vector<std::string>{"Closed 2"});
    EXPECT_EQ(history.of(frameNumber(TitleHistory::RETIRED_LIMIT + 1)),
              std::vector<std::string>{"Closed " + std::to_string(TitleHistory::RETIRED_LIMIT + 1)});
    EXPECT_EQ(history.of(live), std::vector<std::string>{"Live 5 %"});
    EXPECT_EQ(history.framesKept(), TitleHistory::RETIRED_LIMIT + 1);
}

// A frame that never showed a title leaves nothing to retire, so it does
// not push out one that did.
TEST(TitleHistoryTest, RetiringAFrameWithoutTitlesKeepsTheOthers)
{
    TitleHistory history;
    history.record(frameNumber(1), "Closed");
    history.retire(frameNumber(1));
    for (std::size_t n = 2; n <= TitleHistory::RETIRED_LIMIT + 2; ++n)
        history.retire(frameNumber(n));
    EXPECT_EQ(history.of(frameNumber(1)), std::vector<std::string>{"Closed"});
}

TEST(TitleHistoryTest, AFrameKeepsItsLatestTitles)
{
    TitleHistory history;
    const HWND frame = frameNumber(1);
    for (std::size_t n = 0; n < TitleHistory::TITLES_LIMIT + 2; ++n)
        history.record(frame, std::to_string(n));
    const std::vector<std::string> kept = history.of(frame);
    ASSERT_EQ(kept.size(), TitleHistory::TITLES_LIMIT);
    EXPECT_EQ(kept.front(), "2");
    EXPECT_EQ(kept.back(), std::to_string(TitleHistory::TITLES_LIMIT + 1));
}

} // namespace
