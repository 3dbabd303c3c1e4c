// A GoogleTest fixture that runs the application with the Qt view attached
// (on the offscreen platform unless told otherwise), the way the program
// runs it: the view in the test's thread, the application's main thread
// beside it. Waiting for the model processes Qt events meanwhile. Every
// test must leave no thread, window, queue or widget behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStyle>

#include "platform/testing/HeadlessDriver.h"
#include "platform/view/ApplicationHost.h"
#include "platform/view/DesktopView.h"
#include "support/TestPatternWindow.h"

class MainFrameWindow;
class PlotSubWindow;

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Measures the widgets, prepares the desktop, attaches the view and
    // starts the application; waits until the main window is shown.
    void startApp();
    // Processes Qt events until the condition holds; false on timeout.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);
    // Processes Qt events for a while.
    void pump(int ms);
    // Waits until the model is idle and the view has applied what it did.
    void settle();

    // Opens a test plot window and waits until the view shows it.
    HWND openPattern(const TestPatternParams& params);
    // Waits until the window's picture is finished and shown.
    bool waitFinished(HWND frame);

    MainFrameWindow* mainWindow() const;
    PlotSubWindow* subWindow(HWND frame) const;
    std::vector<HWND> plotFrames();
    static HWND clientOf(HWND frame);
    // Where the model has a window on the screen, in Qt's global coordinates.
    QRect globalRectOf(HWND hwnd) const;
    // A picture of the whole screen as the windows have painted it.
    QImage grabScreen() const;
    // The middle of a button of the subwindow's title bar, in its own
    // coordinates, as its style places it for its present state.
    static QPoint titleButton(PlotSubWindow* sub, QStyle::SubControl button);

    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<DesktopView> view;
    std::unique_ptr<ApplicationHost> host;

private:
    void endApplication();

    bool started_ = false;
};
