// A model file dialog shown as a Qt file dialog (Qt's own, opened without
// blocking): title, button text, initial name or pattern, save or open mode
// and the Help button are the model's; the file chosen, or Cancel, is the
// dialog's answer. A save dialog never offers to replace a file: the
// program decides what an existing name means, and a model dialog that
// refused a name is shown again with its note.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>

#include "platform/view/BoxModality.h"
#include "platform/view/DesktopSnapshot.h"

class FileDialogMirror : public QObject {
    Q_OBJECT

public:
    FileDialogMirror(const FileDialogRecord& record, QWidget* parent, BoxModality modality);
    ~FileDialogMirror() override;

    // Shows the dialog again, with the model's note, after each refusal.
    void apply(const FileDialogRecord& record);

    HWND window() const { return hwnd_; }
    QFileDialog* dialog() const { return dialog_; }

private:
    void startWith(const std::string& fileName);
    void addHelpButton();
    void open();
    void finished(int result);

    HWND hwnd_;
    BoxModality modality_;
    QPointer<QFileDialog> dialog_;
    QString fileNameLabel_;
    int refusalsShown_ = 0;
};
