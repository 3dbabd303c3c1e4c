// The trackers as a user meets them on the bifurcation diagram: a tracker
// held open with a resting pointer costs next to no processor time, after
// Esc or a confirm the client shows exactly what it showed before, the
// status line reads out the pel under the pointer while marking, and a
// click counts even when no move before it reached the tracker.
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "ScenarioFixture.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"
#include "scenario/ScenarioWindowClasses.h"

namespace {

class TrackerTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        classes = ScenarioWindowClasses::application();
        runner->finish();
        runner = std::make_unique<ScenarioRunner>(classes, log_, ScenarioSettings{waitTimeoutMs()});
        ASSERT_EQ(line("open LogisticMapWindow"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-dialog \"\""), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("press 1"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-done LogisticMap"), VerbOutcome::Passed) << output();
    }
    // Double click at (50, 50) and choose the chooser's button ID.
    void startTracker(const char* button)
    {
        ASSERT_EQ(line("dblclick LogisticMap 50 50"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-dialog \"Funktion wählen\""), VerbOutcome::Passed) << output();
        ASSERT_EQ(line(std::string("press ") + button), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("press 1"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("move LogisticMap 80 70"), VerbOutcome::Passed) << output();
    }
    std::string statusText()
    {
        char text[256];
        WinQueryStatusText(runner->driver().mainFrame(), sizeof text, text);
        return text;
    }
    // The readout the status line shows with no tracker running.
    std::string readoutAt(int x, int y)
    {
        EXPECT_EQ(line("move LogisticMap " + std::to_string(x) + " " + std::to_string(y)), VerbOutcome::Passed)
            << output();
        return statusText();
    }
    static double processSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    std::ostringstream log_;
};

TEST_F(TrackerTest, RestingPointerCostsNextToNoProcessorTime)
{
    startTracker("108");
    const double before = processSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double used = processSeconds() - before;
    // The limit is 0.1 s in 2 s, five percent of one processor; a loop that polls without pause
    // would use far more.
    EXPECT_LT(used, 0.05 * 2.0) << used << " s of processor time in 2 s";
    ASSERT_EQ(line("key ESC"), VerbOutcome::Passed) << output();
}

// Box, range and column: each move reads out the pel under the pointer,
// as the status line does without a tracker, and a move off the client
// takes the readout back.
TEST_F(TrackerTest, StatusLineFollowsThePointerWhileMarking)
{
    const std::string first = readoutAt(120, 30);
    const std::string second = readoutAt(33, 90);
    ASSERT_NE(first, second);
    ASSERT_FALSE(first.empty());
    for (const char* button : {"108", "101", "102"}) {
        SCOPED_TRACE(button);
        startTracker(button);
        ASSERT_EQ(line("move LogisticMap 120 30"), VerbOutcome::Passed) << output();
        EXPECT_EQ(statusText(), first);
        ASSERT_EQ(line("move LogisticMap 33 90"), VerbOutcome::Passed) << output();
        EXPECT_EQ(statusText(), second);
        ASSERT_EQ(line("move-off LogisticMap"), VerbOutcome::Passed) << output();
        EXPECT_EQ(statusText(), "");
        ASSERT_EQ(line("key ESC"), VerbOutcome::Passed) << output();
    }
}

// The user moves to a column while the chooser is still open (the diagram
// takes no move then), confirms it from the keyboard and clicks without
// moving again: the click picks the column it was made on, and the
// status line reads it out.
TEST_F(TrackerTest, ClickCountsWhenTheMoveWentToTheClosingChooser)
{
    const std::string clicked = readoutAt(150, 100);
    ASSERT_NE(readoutAt(50, 100), clicked);
    ASSERT_EQ(line("dblclick LogisticMap 50 100"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("wait-dialog \"Funktion wählen\""), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("press 102"), VerbOutcome::Passed) << output();
    // The diagram is disabled while its chooser is open: the move is
    // refused, though the pointer goes there.
    HeadlessDriver& driver = runner->driver();
    const HWND client = WinWindowFromID(driver.children(driver.mainClient()).front(), FID_CLIENT);
    EXPECT_FALSE(driver.pointerMove(client, 150, 100));
    ASSERT_EQ(line("key ENTER"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("click LogisticMap 150 100"), VerbOutcome::Passed) << output();
    ASSERT_EQ(line("wait-dialog \"Power Spectrum\""), VerbOutcome::Passed) << output();
    EXPECT_EQ(line("expect-text 106 3.250000000000000"), VerbOutcome::Passed) << output();
    EXPECT_EQ(statusText(), clicked) << "the status line kept the double-clicked point";
    ASSERT_EQ(line("press 2"), VerbOutcome::Passed) << output();
}

// The button is the chooser's ID passed to startTracker; the ending is a whole scenario line, run
// as it stands.
struct EndCase {
    const char* name;
    const char* button;
    const char* ending;
};

class TrackerEndTest : public TrackerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TrackerEndTest, ClientShowsThePictureAgain)
{
    const std::string before = scratchPath("before.pbm");
    const std::string after = scratchPath("after.pbm");
    ASSERT_EQ(line("dump-window LogisticMap " + before), VerbOutcome::Passed) << output();
    const std::string during = scratchPath("during.pbm");
    startTracker(GetParam().button);
    ASSERT_EQ(line("dump-window LogisticMap " + during), VerbOutcome::Passed) << output();
    // Without this check the test would also pass if the tracker never drew anything.
    EXPECT_NE(contents(before), contents(during)) << "the marker is on the client while tracking";
    ASSERT_EQ(line(GetParam().ending), VerbOutcome::Passed) << output();
    // Only a confirming click brings up another dialog, which is dismissed with button 2 so that
    // no new picture is computed. The rfind from position 0 tests for a prefix, so "key ESC" skips
    // this block.
    if (std::string(GetParam().ending).rfind("click", 0) == 0) {
        ASSERT_EQ(line("wait-dialog \"\""), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("press 2"), VerbOutcome::Passed) << output();
    }
    ASSERT_EQ(line("dump-window LogisticMap " + after), VerbOutcome::Passed) << output();
    // Two empty dumps would compare equal as well.
    EXPECT_FALSE(contents(before).empty());
    EXPECT_EQ(contents(before), contents(after));
}

// Both buttons are paired with both endings. The click lands at (80, 70), where startTracker left
// the pointer.
const EndCase ends[] = {
    {"BoxCancelled", "108", "key ESC"},
    {"BoxConfirmed", "108", "click LogisticMap 80 70"},
    {"RangeCancelled", "101", "key ESC"},
    {"RangeConfirmed", "101", "click LogisticMap 80 70"},
};

INSTANTIATE_TEST_SUITE_P(Ends, TrackerEndTest, ::testing::ValuesIn(ends),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
