// A GoogleTest fixture that runs the application headless and checks that
// the test leaves no window, queue, thread or graphics object behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/HeadlessDriver.h"
#include "support/TestPatternWindow.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application (desktop size as set before).
    void startApp(LONG desktopCx = 1024, LONG desktopCy = 768);
    // Closes the main window and expects the given exit code.
    void closeAndExpectExit(int code);
    // Opens a test plot window and waits until it exists and is idle.
    HWND openPattern(const TestPatternParams& params);
    // Waits until the picture of the window is finished.
    bool waitFinished(HWND frame, int timeoutMs = 30000);

    std::vector<HWND> plotFrames();
    static HWND clientOf(HWND frame);
    static PlotWindow* plotOf(HWND frame);
    SIZEL clientSize(HWND frame);
    SWP framePos(HWND frame);
    bool barShown(HWND frame, ULONG id);
    // The pels of the frame's plot picture, row by row.
    static std::vector<ULONG> picturePels(HWND frame);

    std::unique_ptr<HeadlessDriver> driver;
};

// The colour (0xRRGGBB) that the client window of a frame shows at (x, y).
ULONG clientSurfacePel(HWND frame, LONG x, LONG y);
