// The model's file dialog as a Qt file dialog: Save of a finished picture
// asks for the file there, starting as the model's dialog says and never
// offering to replace a file, and the answer given reaches the model.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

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

    // Chooses Save: the Qt file dialog shown for the model's, once it has
    // the keyboard as a user sees it.
    QFileDialog* askToSave()
    {
        InputRouter::selectMenuItem(driver->mainFrame(), IDM_SAVE);
        QFileDialog* dialog = nullptr;
        waitUntil([&] {
            std::vector<HWND> open = fileDialogs();
            dialog = open.empty() ? nullptr : view->fileDialog(open.front())->dialog();
            return dialog && dialog->isVisible() && QApplication::activeWindow() == dialog;
        });
        return dialog;
    }

    // Enters the file's path in the name field, as a user types it. Qt's
    // selectFile leaves a name field that has the keyboard alone.
    static void enterFile(QFileDialog* dialog, const fs::path& file)
    {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file.string()));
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
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Help), nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Help)->isVisible());
}

// The dialog starts as the model's dialog says: a pattern filters the files
// (in its folder), a plain name is proposed; the Help button is there when
// the model's dialog has one; replacing a file is never offered.
TEST_F(FileDialogViewTest, StartsWithTheModelsNameFilterAndButtons)
{
    struct Case {
        std::string fileName;
        ULONG flags;
        QString filter;
        QString name;
        bool inFolder;
        bool help;
    };
    const Case cases[] = {
        {"*.bmp", FDS_SAVEAS_DIALOG | FDS_HELPBUTTON, "*.bmp", "", false, true},
        {"in/*.bmp", FDS_SAVEAS_DIALOG, "*.bmp", "", true, false},
        {"picture.bmp", FDS_SAVEAS_DIALOG | FDS_HELPBUTTON, "", "picture.bmp", false, true},
        {"", FDS_OPEN_DIALOG, "", "", false, false},
    };
    fs::create_directories(folder / "in");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The mirror hands its dialog to Qt to delete.
        struct Deletion {
            ~Deletion() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
        } deletion;
        std::string fileName = c.inFolder ? (folder / c.fileName).string() : c.fileName;
        FileDialogMirror mirror(FileDialogRecord{NULLHANDLE, NULLHANDLE, "Save", "Save", fileName, c.flags, "", 0},
                                nullptr, BoxModality::None);
        QFileDialog* dialog = mirror.dialog();
        ASSERT_NE(dialog, nullptr);
        if (!c.filter.isEmpty()) {
            EXPECT_EQ(dialog->nameFilters(), QStringList({c.filter}));
        }
        if (c.inFolder) {
            EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder / "in");
        }
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), c.name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Help) != nullptr, c.help);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }
}

// Choosing an existing file asks nothing: the model refuses the name, and
// the same dialog comes back with the model's note for another name; the
// file stays as it was.
TEST_F(FileDialogViewTest, AnExistingFileIsNotOfferedForReplacement)
{
    openPicture();
    fs::path existing = folder / "a.bmp";
    {
        std::FILE* file = std::fopen(existing.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("keep", file);
        std::fclose(file);
    }
    QPointer<QFileDialog> dialog = askToSave();
    ASSERT_NE(dialog, nullptr);
    const QString label = dialog->labelText(QFileDialog::FileName);
    bool asked = false;
    QTimer refuser;
    // Only the file dialog's own question counts, not the program's message.
    QObject::connect(&refuser, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && dialog && box->parent() == dialog) {
            asked = true;
            box->reject();
        }
    });
    refuser.start(10);
    enterFile(dialog, existing);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(waitUntil([&] {
        return !dialog || asked || (dialog->isVisible() && dialog->labelText(QFileDialog::FileName) != label);
    }));
    EXPECT_FALSE(asked) << "the dialog offered to replace the file";
    ASSERT_TRUE(dialog) << "the dialog closed instead of refusing the name";
    EXPECT_TRUE(dialog->labelText(QFileDialog::FileName).contains("a.bmp exists: choose another name"))
        << dialog->labelText(QFileDialog::FileName).toStdString();
    EXPECT_EQ(fileDialogs().size(), 1u);
    EXPECT_TRUE(driver->messageBoxes().empty());
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(waitUntil([&] { return fileDialogs().empty(); }));
    EXPECT_EQ(fs::file_size(existing), 4u);
}

// The file chosen in the Qt dialog is the file the model writes; Cancel
// writes nothing. Each Save in one session asks in a dialog of its own.
TEST_F(FileDialogViewTest, AnswerReachesTheModel)
{
    struct Case {
        const char* how;
        bool accept;
    };
    const Case cases[] = {{"accept", true}, {"cancel", false}, {"again", true}};
    openPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::path file = folder / (std::string(c.how) + ".bmp");
        QFileDialog* dialog = askToSave();
        ASSERT_NE(dialog, nullptr);
        enterFile(dialog, file);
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
