// A model message box shown as a QMessageBox, opened without blocking: the
// text, caption and buttons are the model's, the button the user presses
// goes to the input router as the box's answer. The mirror lives as long
// as the model's box.
#pragma once

#include <map>
#include <memory>

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include "platform/view/BoxModality.h"
#include "platform/view/DesktopSnapshot.h"

class MessageBoxMirror : public QObject {
    Q_OBJECT

public:
    MessageBoxMirror(const MessageBoxRecord& record, QWidget* parent, BoxModality modality);
    ~MessageBoxMirror() override;

    HWND window() const { return hwnd_; }
    QMessageBox* box() const { return box_; }
    // The model's button id behind a Qt button; 0 for none.
    ULONG buttonId(const QAbstractButton* button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButtons(ULONG style);
    void open();
    void answer(QAbstractButton* button);

    HWND hwnd_;
    BoxModality modality_;
    QPointer<QMessageBox> box_;
    std::map<const QAbstractButton*, ULONG> buttons_;
    bool hasEscape_ = false;
};
