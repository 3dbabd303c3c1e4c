// The main window as the user sees it: title, place, name, icon and menu
// bar follow the model; menu choices, closing and keys go back to it.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "ViewFixture.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/input/InputRouter.h"
#include "platform/view/BitmapImage.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

// Plot clients that count the WM_CLOSE messages they get and take a while
// to end after the first: their thread first works through messages it
// posted itself, as a window tearing down does, then quits.
class SlowClosingClients {
public:
    static constexpr ULONG UM_TEARDOWN = WM_USER + 200;
    static constexpr int TEARDOWN_STEPS = 30;

    void add(HWND client)
    {
        std::lock_guard<std::mutex> guard(lock_);
        procs_[client] = WinSubclassWindow(client, proc);
        closes_[client] = 0;
    }

    std::map<HWND, int> closes() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return closes_;
    }

    static SlowClosingClients* current;

private:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
    {
        PFNWP original;
        int closes = 0;
        {
            std::lock_guard<std::mutex> guard(current->lock_);
            original = current->procs_.at(hwnd);
            if (msg == WM_CLOSE)
                closes = ++current->closes_[hwnd];
        }
        if (msg == UM_TEARDOWN) {
            DosSleep(1);
            return nullptr;
        }
        if (msg == WM_CLOSE && closes == 1) {
            for (int i = 0; i < TEARDOWN_STEPS; ++i)
                WinPostMsg(hwnd, UM_TEARDOWN, nullptr, nullptr);
        }
        return original(hwnd, msg, mp1, mp2);
    }

    mutable std::mutex lock_;
    std::map<HWND, PFNWP> procs_;
    std::map<HWND, int> closes_;
};

SlowClosingClients* SlowClosingClients::current = nullptr;

class MainWindowViewTest : public ViewFixture {
protected:
    // The action of an item in one of the menu bar's menus, by Qt text.
    QAction* menuItem(const QString& menu, const QString& item)
    {
        for (QAction* top : mainWindow()->menuBar()->actions()) {
            if (top->text() != menu || !top->menu())
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == item)
                    return action;
            }
        }
        return nullptr;
    }

    QRect clientOnScreen() const
    {
        MainClientArea* area = mainWindow()->clientArea();
        return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }
};

TEST_F(MainWindowViewTest, TitleAndMenuBarAreTheModels)
{
    startApp();
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Vorlix  - - V0.09"));
    QStringList menus;
    for (QAction* top : mainWindow()->menuBar()->actions())
        menus << top->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Calculate", "&Edit", "&View", "&Window", "&Help"}));
    QAction* copy = menuItem("&Edit", "&Copy\tCtrl+Insert");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shortcut().isEmpty()) << "the key after the tab is a label only";
    QList<QAction*> edit = qobject_cast<QMenu*>(copy->parent())->actions();
    ASSERT_EQ(edit.size(), 3);
    EXPECT_TRUE(edit[1]->isSeparator());
    EXPECT_EQ(edit[2]->text(), QStringLiteral("Cl&ear\tDelete"));
}

// The program is named and shown with its own picture, so a window with an
// empty title, the task bar and the window manager show the program.
TEST_F(MainWindowViewTest, ProgramHasItsNameDesktopEntryAndIcon)
{
    startApp();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Vorlix"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vorlix")) << "what an empty title shows";
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vorlix"));
    std::optional<BitmapResource> picture = ResourceTable::instance().bitmap(IDB_PRODUCT_INFO);
    ASSERT_TRUE(picture);
    QImage expected = BitmapImage::fromResource(*picture).convertToFormat(QImage::Format_ARGB32);
    QIcon icon = mainWindow()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    EXPECT_EQ(mainWindow()->windowTitle(), QStringLiteral("Vorlix  - - V0.09")) << "the title stays the program's own";
}

TEST_F(MainWindowViewTest, TitleFollowsTheModel)
{
    startApp();
    WinSetWindowText(driver->mainFrame(), "Vorlix & friends");
    EXPECT_TRUE(waitUntil([&] { return mainWindow()->windowTitle() == QStringLiteral("Vorlix & friends"); }));
}

TEST_F(MainWindowViewTest, ClientLiesWhereTheModelHasIt)
{
    startApp();
    HWND client = driver->mainClient();
    EXPECT_EQ(clientOnScreen(), globalRectOf(client));
    struct Placement {
        LONG x, y, cx, cy;
    };
    const Placement placements[] = {{50, 60, 700, 500}, {0, 0, 400, 300}, {120, 7, 333, 222}};
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " " << p.cx << "x" << p.cy);
        ASSERT_TRUE(InputRouter::placeFrame(driver->mainFrame(), p.x, p.y, p.cx, p.cy));
        settle();
        SWP swp{};
        WinQueryWindowPos(driver->mainFrame(), &swp);
        ASSERT_EQ(swp.cx, p.cx);
        EXPECT_EQ(clientOnScreen(), globalRectOf(client));
    }
}

// A choice on the real menu bar reaches the model: Save and Copy beep
// without a plot window, Clear does nothing.
TEST_F(MainWindowViewTest, MenuChoicesReachTheModel)
{
    struct Case {
        const char* menu;
        const char* item;
        std::vector<BeepRecord> beeps;
    };
    const Case cases[] = {
        {"&Edit", "&Copy\tCtrl+Insert", {{60, 100}}},
        {"&File", "&Save", {{60, 100}}},
        {"&Edit", "Cl&ear\tDelete", {}},
    };
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        BeepRecorder::instance().clear();
        QAction* action = menuItem(c.menu, c.item);
        ASSERT_NE(action, nullptr);
        action->trigger();
        settle();
        EXPECT_EQ(BeepRecorder::instance().beeps(), c.beeps);
    }
}

// The Window menu on the real menu bar lists the open plot windows as the
// model rebuilds it, and choosing one brings that window forward.
TEST_F(MainWindowViewTest, WindowMenuListsAndActivatesThePlotWindows)
{
    startApp();
    const HWND first = openPattern(TestPatternParams{});
    const HWND second = openPattern(TestPatternParams{});
    ASSERT_NE(first, NULLHANDLE);
    ASSERT_NE(second, NULLHANDLE);
    ASSERT_TRUE(waitUntil([&] { return menuItem("&Window", "&2 TestPattern") != nullptr; }));
    ASSERT_EQ(WinQueryActiveWindow(driver->mainClient()), second);
    menuItem("&Window", "&1 TestPattern")->trigger();
    EXPECT_TRUE(waitUntil([&] { return WinQueryActiveWindow(driver->mainClient()) == first; }));
    EXPECT_TRUE(waitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == clientOf(first); }));
    ASSERT_NE(menuItem("&Window", "&Cascade"), nullptr);
    menuItem("&Window", "&Cascade")->trigger();
    EXPECT_TRUE(waitUntil([&] { return WinQueryActiveWindow(driver->mainClient()) == second; }))
        << "the newest window ends on top";
}

TEST_F(MainWindowViewTest, DisabledItemIsGreyedAndCannotBeChosen)
{
    startApp();
    HWND menu = WinWindowFromID(driver->mainFrame(), FID_MENU);
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(IDM_COPY, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    ASSERT_TRUE(waitUntil([&] {
        QAction* copy = menuItem("&Edit", "&Copy\tCtrl+Insert");
        return copy && !copy->isEnabled();
    }));
    BeepRecorder::instance().clear();
    menuItem("&Edit", "&Copy\tCtrl+Insert")->trigger();
    settle();
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
}

TEST_F(MainWindowViewTest, ClosingTheWindowEndsTheProgramWithTheExitCode)
{
    startApp();
    QObject::connect(host.get(), &ApplicationHost::finished, qApp, [](int code) { QCoreApplication::exit(code); });
    QTimer::singleShot(0, mainWindow(), [this] { mainWindow()->close(); });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    timeout.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(host->ended());
    EXPECT_TRUE(waitUntil([this] { return mainWindow() == nullptr; })) << "the model destroyed the main frame";
}

// Closing the main window with five plot windows, two of them minimised
// and one calculating: the close sequence asks each window once and waits
// for it to go rather than asking again and again while it tears down.
TEST_F(MainWindowViewTest, ClosingAsksEachPlotWindowOnce)
{
    startApp();
    SlowClosingClients clients;
    SlowClosingClients::current = &clients;
    for (int i = 0; i < 5; ++i) {
        TestPatternParams params;
        params.width = 60;
        params.height = 40;
        params.runUntilStopped = i == 4 ? 1 : 0;
        HWND frame = openPattern(params);
        ASSERT_NE(frame, NULLHANDLE);
        if (i < 4) {
            ASSERT_TRUE(waitFinished(frame));
        }
        if (i == 1 || i == 3) {
            ASSERT_TRUE(InputRouter::minMaxFrame(frame, SWP_MINIMIZE));
        }
        clients.add(clientOf(frame));
    }
    settle();
    ASSERT_TRUE(InputRouter::closeFrame(driver->mainFrame()));
    ASSERT_TRUE(waitUntil([&] { return host->ended(); }, 60000));
    EXPECT_EQ(host->exitCode(), 0);
    for (const auto& [client, closes] : clients.closes())
        EXPECT_EQ(closes, 1) << "a plot window was asked to close " << closes << " times";
    SlowClosingClients::current = nullptr;
}

TEST_F(MainWindowViewTest, AlarmsAreSounded)
{
    int sounded = 0;
    view->setAlarmSound([&sounded] { ++sounded; });
    startApp();
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    EXPECT_TRUE(waitUntil([&] { return sounded == 2; }));
    pump(3 * DesktopView::FRAME_MS);
    EXPECT_EQ(sounded, 2);
}

}  // namespace
