// Message boxes as QMessageBoxes: the model's text, caption and buttons;
// the button pressed, or Esc, answers the model's box.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QKeyEvent>
#include <QMessageBox>

#include "ViewFixture.h"
#include "platform/dos/DosApi.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/MessageBoxMirror.h"
#include "platform/win/WinApi.h"

namespace {

// A thread that shows one message box owned by the main frame.
struct BoxRequest {
    HWND owner = NULLHANDLE;
    ULONG style = 0;
    std::atomic<ULONG> result{0};
    std::atomic<bool> done{false};
};

void showBox(void* argument)
{
    auto* request = static_cast<BoxRequest*>(argument);
    request->result = WinMessageBox(HWND_DESKTOP, request->owner, "Cannot open output file.", "Vorlix", 7,
                                    request->style);
    request->done = true;
}

class MessageBoxViewTest : public ViewFixture {
protected:
    // A request that lives until the end of the test, so that its thread
    // may outlast a failed check.
    BoxRequest& request(ULONG style)
    {
        BoxRequest& added = requests_.emplace_back();
        added.style = style;
        return added;
    }

    // Opens a box from a thread of its own; the mirror shown for it.
    MessageBoxMirror* open(BoxRequest& box)
    {
        box.owner = driver->mainFrame();
        TID tid = beginThread(showBox, 65536, &box);
        EXPECT_NE(tid, 0u);
        MessageBoxMirror* mirror = nullptr;
        waitUntil([&] {
            std::vector<HWND> boxes = driver->messageBoxes();
            mirror = boxes.empty() ? nullptr : view->messageBox(boxes.front());
            return mirror && mirror->box()->isVisible();
        });
        return mirror;
    }

    static QStringList buttonTexts(QMessageBox* box)
    {
        QStringList texts;
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        texts.sort();
        return texts;
    }

    static QAbstractButton* button(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

private:
    std::deque<BoxRequest> requests_;
};

TEST_F(MessageBoxViewTest, ShowsTheModelsTextCaptionAndButtons)
{
    startApp();
    BoxRequest& box = request(MB_YESNOCANCEL | MB_ICONQUESTION);
    MessageBoxMirror* mirror = open(box);
    ASSERT_NE(mirror, nullptr);
    QMessageBox* qtBox = mirror->box();
    EXPECT_EQ(qtBox->text(), QStringLiteral("Cannot open output file."));
    EXPECT_EQ(qtBox->windowTitle(), QStringLiteral("Vorlix"));
    EXPECT_EQ(qtBox->icon(), QMessageBox::Question);
    EXPECT_EQ(buttonTexts(qtBox), QStringList({"Cancel", "No", "Yes"}));
    ASSERT_NE(qtBox->defaultButton(), nullptr);
    EXPECT_EQ(qtBox->defaultButton()->text(), QStringLiteral("Yes"));
    button(qtBox, "Cancel")->click();
    EXPECT_TRUE(waitUntil([&] { return box.done.load(); }));
    EXPECT_EQ(box.result.load(), MBID_CANCEL);
}

// The answer given in the QMessageBox is the model's answer, and the box
// goes away with the model's box.
TEST_F(MessageBoxViewTest, ButtonPressedAnswersTheModel)
{
    struct Case {
        ULONG style;
        const char* press;
        ULONG result;
    };
    const Case cases[] = {
        {MB_OK, "OK", MBID_OK},
        {MB_YESNO, "No", MBID_NO},
        {MB_ENTER | MB_ERROR, "Enter", MBID_ENTER},
        {MB_ABORTRETRYIGNORE, "Retry", MBID_RETRY},
    };
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        BoxRequest& box = request(c.style);
        MessageBoxMirror* mirror = open(box);
        ASSERT_NE(mirror, nullptr);
        HWND hwnd = mirror->window();
        QAbstractButton* pressed = button(mirror->box(), c.press);
        ASSERT_NE(pressed, nullptr);
        pressed->click();
        ASSERT_TRUE(waitUntil([&] { return box.done.load(); }));
        EXPECT_EQ(box.result.load(), c.result);
        EXPECT_TRUE(waitUntil([&] { return view->messageBox(hwnd) == nullptr; }));
    }
}

// Esc presses the box's Cancel button, or its only button; a box with
// neither stays open, as the model's box does.
TEST_F(MessageBoxViewTest, EscapeAnswersOnlyWhereTheModelWould)
{
    struct Case {
        ULONG style;
        ULONG result;  // 0: the box stays open
    };
    const Case cases[] = {{MB_OKCANCEL, MBID_CANCEL}, {MB_ENTER, MBID_ENTER}, {MB_YESNO, 0}};
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BoxRequest& box = request(c.style);
        MessageBoxMirror* mirror = open(box);
        ASSERT_NE(mirror, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(mirror->box(), &escape);
        if (c.result == 0) {
            settle();
            EXPECT_FALSE(box.done.load());
            EXPECT_TRUE(mirror->box()->isVisible());
            button(mirror->box(), "Yes")->click();
        }
        ASSERT_TRUE(waitUntil([&] { return box.done.load(); }));
        if (c.result != 0) {
            EXPECT_EQ(box.result.load(), c.result);
        }
    }
}

}  // namespace
