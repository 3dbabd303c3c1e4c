/*
 * Runs the dialog test application for one test at a time: start resets its state before the
 * driver launches it, openDialog needs that running driver, and TearDown ends the application
 * before asking what it left behind.
 */
#include "DialogAppFixture.h"

#include "platform/win/DialogApi.h"

namespace {

std::string lines(const std::vector<std::string>& list)
{
    std::string out;
    for (const std::string& line : list)
        out += "  " + line + "\n";
    return out;
}

}  // namespace

void DialogAppFixture::TearDown()
{
    // A test that never called start has no application to end.
    if (!driver)
        return;
    driver->endApplication();
    EXPECT_EQ(driver->leftovers(), "");
    driver.reset();
}

void DialogAppFixture::start(Closing closing, USHORT initialFocus)
{
    DialogTestApp::reset(closing, initialFocus);
    driver = std::make_unique<HeadlessDriver>(DialogTestApp::entry());
    driver->start();
}

HWND DialogAppFixture::openDialog(ULONG dialogId, DialogSide side)
{
    std::size_t before = driver->openDialogs().size();
    if (!DialogTestApp::open(side, dialogId))
        return NULLHANDLE;
    driver->waitFor([&] { return driver->openDialogs().size() > before; }, 30000);
    driver->waitIdle();
    // Counted again because the wait may have run out, in which case no new dialog is reported.
    return driver->openDialogs().size() > before ? driver->activeDialog() : NULLHANDLE;
}

void DialogAppFixture::expectLog(const std::vector<std::string>& expected)
{
    std::vector<std::string> recorded = DialogTestApp::log();
    EXPECT_EQ(recorded, expected) << "expected:\n" << lines(expected) << "recorded:\n" << lines(recorded);
}
