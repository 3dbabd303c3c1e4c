// The model's file dialog as a Qt file dialog: Save of a finished picture
// asks for the file there, and the answer given reaches the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <QFileDialog>

#include "ViewFixture.h"
#include "platform/input/InputRouter.h"
#include "platform/view/FileDialogMirror.h"
#include "resources/dlg.h"

namespace fs = std::filesystem;

namespace {

class FileDialogViewTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        folder = fs::temp_directory_path() / ("vorlix_view_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override
    {
        for (HWND dialog : fileDialogs())
            InputRouter::answerFileDialog(dialog, nullptr);
        ViewFixture::TearDown();
        fs::remove_all(folder);
    }

    std::vector<HWND> fileDialogs()
    {
        std::vector<HWND> dialogs;
        for (HWND child : driver->children(HWND_DESKTOP)) {
            if (view->fileDialog(child))
                dialogs.push_back(child);
        }
        return dialogs;
    }

    // Starts the application with a finished picture in its active window.
    void openPicture()
    {
        startApp();
        TestPatternParams params;
        params.width = 40;
        params.height = 30;
        HWND frame = openPattern(params);
        ASSERT_NE(frame, NULLHANDLE);
        ASSERT_TRUE(waitFinished(frame));
    }

    // Chooses Save: the Qt file dialog shown for the model's.
    QFileDialog* askToSave()
    {
        InputRouter::selectMenuItem(driver->mainFrame(), IDM_SAVE);
        QFileDialog* dialog = nullptr;
        waitUntil([&] {
            std::vector<HWND> open = fileDialogs();
            dialog = open.empty() ? nullptr : view->fileDialog(open.front())->dialog();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    fs::path folder;
};

TEST_F(FileDialogViewTest, ShowsTheModelsTitleButtonAndPattern)
{
    openPicture();
    QFileDialog* dialog = askToSave();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save"));
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Save"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"*.bmp"}));
}

// The file chosen in the Qt dialog is the file the model writes; Cancel
// writes nothing.
TEST_F(FileDialogViewTest, AnswerReachesTheModel)
{
    struct Case {
        const char* how;
        bool accept;
    };
    const Case cases[] = {{"accept", true}, {"cancel", false}};
    openPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::path file = folder / (std::string(c.how) + ".bmp");
        QFileDialog* dialog = askToSave();
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(file.string()));
        QMetaObject::invokeMethod(dialog, c.accept ? "accept" : "reject");
        ASSERT_TRUE(waitUntil([&] { return fileDialogs().empty(); }));
        settle();
        EXPECT_EQ(fs::exists(file), c.accept);
        if (c.accept) {
            EXPECT_GT(fs::file_size(file), 62u);
        }
    }
}

}  // namespace
