// A tracker started beside the picture does not start: the Mandelbrot
// window takes its zoom double click while it computes, when its client
// is still larger than a small picture, and a click there changes nothing.
#include <gtest/gtest.h>

#include "ScenarioFixture.h"
#include "scenario/ScenarioWindowClasses.h"

namespace {

class TrackerStartTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        classes = ScenarioWindowClasses::application();
        runner->finish();
        runner = std::make_unique<ScenarioRunner>(classes, log_, ScenarioSettings{waitTimeoutMs()});
        // 60 x 50 pels inside the set with a limit of twenty million: minutes of work,
        // drawn only at the end, so the 200 x 200 window is not fitted.
        ASSERT_EQ(line("open MandelbrotWindow xMin=-0.1 xMax=0.1 yMin=-0.1 yMax=0.1 iterations=20000000 "
                       "resolutionX=60 resolutionY=50 drawWhileComputing=0"),
                  VerbOutcome::Passed)
            << log_.str();
        ASSERT_EQ(line("wait-dialog Mandelbrotmenge"), VerbOutcome::Passed) << log_.str();
        ASSERT_EQ(line("press 1"), VerbOutcome::Passed) << log_.str();
        ASSERT_EQ(line("expect-client \"Mandelbrot Set \" 176 156"), VerbOutcome::Passed) << log_.str();
    }

    std::ostringstream log_;
};

TEST_F(TrackerStartTest, StartBesideThePictureDrawsNothingAndHoldsNothing)
{
    const std::string before = scratchPath("before.pbm");
    const std::string after = scratchPath("after.pbm");
    ASSERT_EQ(line("dump-window \"Mandelbrot Set \" " + before), VerbOutcome::Passed) << log_.str();
    for (const char* beside : {"dblclick \"Mandelbrot Set \" 100 20", "dblclick \"Mandelbrot Set \" 20 100"}) {
        ASSERT_EQ(line(beside), VerbOutcome::Passed) << log_.str();
        EXPECT_EQ(runner->driver().sysModalWindow(), NULLHANDLE) << beside;
        ASSERT_EQ(line("move \"Mandelbrot Set \" 30 30"), VerbOutcome::Passed) << log_.str();
        ASSERT_EQ(line("dump-window \"Mandelbrot Set \" " + after), VerbOutcome::Passed) << log_.str();
        EXPECT_EQ(contents(before), contents(after)) << beside;
    }
    // On the picture the tracker does start.
    ASSERT_EQ(line("dblclick \"Mandelbrot Set \" 10 10"), VerbOutcome::Passed) << log_.str();
    EXPECT_NE(runner->driver().sysModalWindow(), NULLHANDLE);
    ASSERT_EQ(line("key ESC"), VerbOutcome::Passed) << log_.str();
    EXPECT_EQ(runner->driver().sysModalWindow(), NULLHANDLE);
}

} // namespace
