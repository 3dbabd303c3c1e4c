// The trackers as a user meets them on the bifurcation diagram: a tracker
// held open with a resting pointer costs next to no processor time, and
// after Esc or a confirm the client shows exactly what it showed before.
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "ScenarioFixture.h"
#include "scenario/ScenarioWindowClasses.h"

namespace {

class TrackerTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        classes = ScenarioWindowClasses::application();
        // The base fixture has already made a runner for its own classes; it is finished before
        // one for the application's classes takes its place.
        runner->finish();
        runner = std::make_unique<ScenarioRunner>(classes, log_, ScenarioSettings{waitTimeoutMs()});
        ASSERT_EQ(line("open LogisticMapWindow"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-dialog \"\""), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("press 1"), VerbOutcome::Passed) << output();
        // The diagram must be complete before a test dumps it, or later drawing would make the
        // dumps differ without any tracker.
        ASSERT_EQ(line("wait-done LogisticMap"), VerbOutcome::Passed) << output();
    }
    // Double click at (50, 50) and choose the chooser's button ID.
    void startTracker(const char* button)
    {
        // A failed ASSERT in this helper returns only from the helper, not from the test that
        // called it.
        ASSERT_EQ(line("dblclick LogisticMap 50 50"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-dialog \"Funktion wählen\""), VerbOutcome::Passed) << output();
        ASSERT_EQ(line(std::string("press ") + button), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("press 1"), VerbOutcome::Passed) << output();
        // Moves the pointer away from the start at (50, 50), so the tracker spans 30 by 20 pels
        // and then rests there.
        ASSERT_EQ(line("move LogisticMap 80 70"), VerbOutcome::Passed) << output();
    }
    // Counts the processor time of all threads in the process, so work on a tracker's or window's
    // own thread is included, while sleeping adds nothing. 3 s and 250000000 ns give 3.25.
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
