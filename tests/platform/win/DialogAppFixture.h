// A fixture that runs the dialog test application under the headless
// driver and checks that each test leaves no window, queue or thread.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogTestApp.h"
#include "platform/testing/HeadlessDriver.h"

class DialogAppFixture : public ::testing::Test {
protected:
    void TearDown() override;

    void start(Closing closing = Closing::Normal, USHORT initialFocus = 0);
    // Runs a dialog in the side's thread; returns it once it is open and
    // its thread idle (0 if it did not open).
    HWND openDialog(ULONG dialogId, DialogSide side = DialogSide::Main);
    // The recorded dialog messages equal the expected table.
    static void expectLog(const std::vector<std::string>& expected);

    std::unique_ptr<HeadlessDriver> driver;
};
