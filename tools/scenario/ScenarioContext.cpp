/*
 * Runs the checks of verb handlers either repeatedly until a deadline or once at idle. Both ways
 * first give a waiting answer to an open file dialog, and a refused answer ends them before the
 * check runs.
 */
#include "scenario/ScenarioContext.h"

#include <chrono>
#include <thread>

#include "platform/dos/BeepRecorder.h"

// Beeps already recorded in this process count as expected, so a run answers only for its own.
ScenarioContext::ScenarioContext(HeadlessDriver& driver, const ScenarioWindowClasses& classes, std::ostream& out,
                                 ScenarioSettings settings)
    : beepsExpected(BeepRecorder::instance().count()),
      driver_(driver),
      inspector_(driver),
      classes_(classes),
      out_(out),
      settings_(settings)
{
}

VerbResult ScenarioContext::poll(const std::function<VerbResult()>& check, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (VerbResult answered = answerFileDialog(); !answered.passed())
            return answered;
        VerbResult result = check();
        // Tested after the check, so even a timeout of 0 looks once; a settled failure returns
        // without using up the time.
        if (result.passed() || result.wait == VerbWait::Settled || Clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

VerbResult ScenarioContext::lookOnce(const std::function<VerbResult()>& check)
{
    driver_.waitIdle();
    if (VerbResult answered = answerFileDialog(); !answered.passed())
        return answered;
    return check();
}

VerbResult ScenarioContext::answerFileDialog()
{
    if (!fileAnswer_ || !driver_.fileDialog())
        return VerbResult::pass();
    std::string path = *fileAnswer_;
    // Cleared before use, so one answer serves one dialog even if refused. An empty path still
    // counts as an answer: it cancels.
    fileAnswer_.reset();
    if (!driver_.answerFile(path))
        return VerbResult::fail("the file dialog refused the answer");
    return VerbResult::pass();
}

VerbResult ScenarioContext::onWindow(const std::string& name,
                                     const std::function<VerbResult(const PlotWindowInfo&)>& check)
{
    std::optional<PlotWindowInfo> window = inspector_.find(name);
    if (!window)
        return noWindow(name);
    return check(*window);
}

VerbResult ScenarioContext::noWindow(const std::string& name)
{
    return VerbResult::seen("no plot window " + name);
}
