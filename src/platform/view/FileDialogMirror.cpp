#include "platform/view/FileDialogMirror.h"

#include <QDialogButtonBox>
#include <QFileInfo>

#include "platform/input/InputRouter.h"

// Qt's own dialog in save or open mode, with the model's texts.
FileDialogMirror::FileDialogMirror(const FileDialogRecord& record, QWidget* parent, BoxModality modality)
    : hwnd_(record.hwnd), modality_(modality), dialog_(new QFileDialog(parent))
{
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setOption(QFileDialog::DontConfirmOverwrite);
    dialog_->setWindowTitle(QString::fromStdString(record.title));
    bool save = (record.flags & FDS_SAVEAS_DIALOG) != 0;
    dialog_->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog_->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!record.okButton.empty())
        dialog_->setLabelText(QFileDialog::Accept, QString::fromStdString(record.okButton));
    startWith(record.fileName);
    if (record.flags & FDS_HELPBUTTON)
        addHelpButton();
    fileNameLabel_ = dialog_->labelText(QFileDialog::FileName);
    connect(dialog_, &QDialog::finished, this, &FileDialogMirror::finished);
    open();
}

// The note takes the place of the file name's label, where the user types
// the next name.
void FileDialogMirror::apply(const FileDialogRecord& record)
{
    if (record.refusals == refusalsShown_ || !dialog_)
        return;
    refusalsShown_ = record.refusals;
    dialog_->setLabelText(QFileDialog::FileName, fileNameLabel_ + " (" + QString::fromStdString(record.note) + ")");
    if (!dialog_->isVisible())
        open();
}

FileDialogMirror::~FileDialogMirror()
{
    if (dialog_) {
        dialog_->disconnect(this);
        dialog_->hide();
        dialog_->deleteLater();
    }
}

// A name with wildcards is a pattern: it filters the files shown (in its
// folder, when it names one); any other name is proposed as the file.
void FileDialogMirror::startWith(const std::string& fileName)
{
    QString name = QString::fromStdString(fileName);
    if (name.isEmpty())
        return;
    if (!name.contains(u'*') && !name.contains(u'?')) {
        dialog_->selectFile(name);
        return;
    }
    QFileInfo pattern(name);
    if (name.contains(u'/'))
        dialog_->setDirectory(pattern.path());
    dialog_->setNameFilter(pattern.fileName());
}

// The platform's help request from the file dialog has no answer in the
// model, so the button only shows that the dialog has one.
void FileDialogMirror::addHelpButton()
{
    if (auto* buttons = dialog_->findChild<QDialogButtonBox*>())
        buttons->addButton(QDialogButtonBox::Help);
}

void FileDialogMirror::open()
{
    if (modality_ == BoxModality::Owner) {
        dialog_->open();
        return;
    }
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->show();
}

// Should the model refuse the answer, the dialog is shown again.
void FileDialogMirror::finished(int result)
{
    bool chosen = result == QDialog::Accepted && !dialog_->selectedFiles().isEmpty();
    std::string path = chosen ? dialog_->selectedFiles().front().toStdString() : std::string();
    if (!InputRouter::answerFileDialog(hwnd_, chosen ? path.c_str() : nullptr))
        QMetaObject::invokeMethod(this, &FileDialogMirror::open, Qt::QueuedConnection);
}
