// The verbs that soak and failure scenarios lean on: a frame dragged to its
// own place, progress that may lose its tail but never a step, and a wait
// until armed failures have been met.
#include <gtest/gtest.h>

#include "platform/testing/FaultInjector.h"
#include "tools/ScenarioFixture.h"

namespace {

class ScenarioStepVerbTest : public ScenarioFixture {};

TEST_F(ScenarioStepVerbTest, FrameMovesWhereItIsDragged)
{
    EXPECT_EQ(run("open TestPattern\nwait-done TestPattern 20\nmove-frame TestPattern 300 40\n"
                  "expect-frame TestPattern 300 40 200 200\n"),
              ScenarioStatus::Passed)
        << output();
}

TEST_F(ScenarioStepVerbTest, ProgressStepsFromTheFirstWithoutAGap)
{
    EXPECT_EQ(run("open TestPattern stepDelayMs=5\nwait-done TestPattern 20\n"
                  "expect-progress-steps TestPattern 0 5 95\n"),
              ScenarioStatus::Passed)
        << output();
}

TEST_F(ScenarioStepVerbTest, WaitFailedReturnsOnceTheCallsHaveFailed)
{
    EXPECT_EQ(run("start\nfail GpiSetPel 2\nopen TestPattern\nwait-failed GpiSetPel\nwait-done TestPattern 20\n"),
              ScenarioStatus::Passed)
        << output();
    EXPECT_EQ(FaultInjector::instance().pending("GpiSetPel"), 0);
}

// Lines meant to fail wait only briefly.
class ScenarioStepFailureTest : public ScenarioFixture {
protected:
    int waitTimeoutMs() const override { return FAILING_TIMEOUT_MS; }
};

TEST_F(ScenarioStepFailureTest, ProgressOfAnotherStepFails)
{
    EXPECT_EQ(run("open TestPattern stepDelayMs=5\nwait-done TestPattern 20\n"
                  "expect-progress-steps TestPattern 0 10 95\n"),
              ScenarioStatus::Failed);
    EXPECT_TRUE(holds(output(), "line 3 failed: expect-progress-steps TestPattern 0 10 95\n  seen: progress 0 5 10"))
        << output();
}

TEST_F(ScenarioStepFailureTest, FailureNeverMetFails)
{
    EXPECT_EQ(run("start\nfail NoSuchCall\nwait-failed NoSuchCall 0.1\n"), ScenarioStatus::Failed);
    EXPECT_TRUE(holds(output(), "seen: 1 failures of NoSuchCall not yet met")) << output();
}

} // namespace
