// A model file dialog shown as a Qt file dialog (Qt's own, opened without
// blocking): title, button text, initial name or pattern and save or open
// mode are the model's; the file chosen, or Cancel, is the dialog's answer.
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

    HWND window() const { return hwnd_; }
    QFileDialog* dialog() const { return dialog_; }

private:
    void startWith(const std::string& fileName);
    void open();
    void finished(int result);

    HWND hwnd_;
    BoxModality modality_;
    QPointer<QFileDialog> dialog_;
};
