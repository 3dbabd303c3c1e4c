// A scenario run beside the view (vorlix-scenario --view) acts on a
// desktop with the view's metrics, measured from the widgets as the
// program measures them, and of the size the scenario gives.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ViewFixture.h"
#include "platform/view/SystemMetrics.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/WinApi.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ViewScenarioHost.h"

namespace {

// Runs a two-line scenario beside the view and compares the system values the model then reports
// with metrics measured directly from the widgets.
class ScenarioViewTest : public ViewFixture {};

TEST_F(ScenarioViewTest, DesktopHasTheViewsMetrics)
{
    const SystemMetrics metrics = SystemMetrics::measure();
    const ScenarioWindowClasses classes = ScenarioWindowClasses::application();
    // The order matters: the values are collected in this order and compared position by position
    // with the expected list at the end.
    const LONG indexes[] = {SV_CXSIZEBORDER, SV_CYSIZEBORDER, SV_CYTITLEBAR, SV_CXMINMAXBUTTON,
                            SV_CXICON,       SV_CYICON,       SV_CYMENU,     SV_CXVSCROLL,
                            SV_CXDLGCHAR,    SV_CYDLGCHAR,    SV_CXSCREEN,   SV_CYSCREEN};
    std::vector<LONG> seen;
    std::ostringstream out;
    const int status = ViewScenarioHost::runBesideView([&](const ScenarioTool::ViewHooks& hooks) {
        ScenarioRunner runner(classes, out);
        runner.setAfterLine(hooks.afterLine);
        // The hook has to be in place before the desktop line runs, as that line sets the desktop
        // up.
        runner.setDesktopSetup(hooks.desktopSetup);
        if (runner.runLine(1, "desktop 900 700") == VerbOutcome::Passed &&
            runner.runLine(2, "start") == VerbOutcome::Passed) {
            // Read while the scenario's desktop still exists; if either line fails, the list stays
            // empty and the comparison fails too.
            for (LONG index : indexes)
                seen.push_back(WinQuerySysValue(HWND_DESKTOP, index));
        }
        return static_cast<int>(runner.finish());
    });
    EXPECT_EQ(status, 0) << out.str();
    // The title bar's height stands twice because the min/max button's width is expected to equal
    // it; 900 and 700 come from the desktop line, not from the measurement.
    EXPECT_EQ(seen,
              (std::vector<LONG>{metrics.sizeBorderX, metrics.sizeBorderY, metrics.titleBar, metrics.titleBar,
                                 metrics.iconCx, metrics.iconCy, metrics.menuBar, metrics.scrollBar, metrics.charWidth,
                                 metrics.charHeight, 900, 700}));
}

} // namespace
