// The model's popup menu as a Qt menu: where the model opens it, with the
// model's items; a choice or a dismissal goes back to the model.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>

#include <QAction>
#include <QMenu>
#include <QScreen>

#include "ViewFixture.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/win/Desktop.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

constexpr ULONG TEST_MENU = 4712;
constexpr LONG POPUP_X = 40;
constexpr LONG POPUP_Y = 30;

// A thread that opens the popup menu for the main client and runs its
// queue until told to quit.
struct PopupRun {
    HWND owner = NULLHANDLE;
    std::atomic<HWND> menu{NULLHANDLE};
    std::atomic<bool> done{false};
};

void runPopup(void* argument)
{
    auto* run = static_cast<PopupRun*>(argument);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HWND menu = WinLoadMenu(run->owner, NULLHANDLE, TEST_MENU);
    WinPopupMenu(run->owner, run->owner, menu, POPUP_X, POPUP_Y, 0, PU_MOUSEBUTTON1);
    run->menu = menu;
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(menu);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    run->done = true;
}

bool popupOpenInModel()
{
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    return Desktop::instance().openPopup != NULLHANDLE;
}

class PopupMenuViewTest : public ViewFixture {
protected:
    // Opens the test popup from a thread of its own (starting the
    // application first); the Qt menu shown for it.
    QMenu* openPopup()
    {
        if (runs_.empty()) {
            startApp();
            ResourceTable::instance().addMenu(TEST_MENU, {{IDM_COPY, "~Copy", MIS_TEXT, 0, {}},
                                                          {IDM_CLEAR, "Cl~ear", MIS_TEXT, MIA_DISABLED, {}}});
        }
        PopupRun& run = runs_.emplace_back();
        run.owner = driver->mainClient();
        EXPECT_NE(beginThread(runPopup, 65536, &run), 0u);
        waitUntil([&] { return view->popupMenu() && view->popupMenu()->isVisible(); });
        return view->popupMenu();
    }

    void TearDown() override
    {
        for (PopupRun& run : runs_) {
            waitUntil([&] { return run.menu != NULLHANDLE; }, 30000);
            WinPostMsg(run.menu, WM_QUIT, nullptr, nullptr);
            waitUntil([&] { return run.done.load(); }, 30000);
        }
        ViewFixture::TearDown();
    }

private:
    std::deque<PopupRun> runs_;
};

TEST_F(PopupMenuViewTest, OpensAtTheModelsPlaceWithItsItems)
{
    QMenu* menu = openPopup();
    ASSERT_NE(menu, nullptr);
    QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Copy"));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Cl&ear"));
    EXPECT_FALSE(actions[1]->isEnabled());
    QRect client = globalRectOf(driver->mainClient());
    EXPECT_EQ(menu->pos(), QPoint(client.left() + POPUP_X, client.bottom() - POPUP_Y));
}

// Choosing Copy reaches the owner (it beeps: no plot window is active);
// dismissing the menu closes it in the model without a command.
TEST_F(PopupMenuViewTest, ChoiceOrDismissalReachesTheModel)
{
    struct Case {
        const char* how;
        bool choose;
        std::size_t beeps;
    };
    const Case cases[] = {{"choose", true, 1}, {"dismiss", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QMenu* menu = openPopup();
        ASSERT_NE(menu, nullptr);
        BeepRecorder::instance().clear();
        // Qt hides the menu first and then reports the chosen item.
        menu->hide();
        if (c.choose)
            menu->actions()[0]->trigger();
        ASSERT_TRUE(waitUntil([] { return !popupOpenInModel(); }));
        settle();
        EXPECT_EQ(BeepRecorder::instance().count(), c.beeps);
        EXPECT_TRUE(waitUntil([&] { return view->popupMenu() == nullptr; })) << "the view kept the menu";
    }
}

}  // namespace
