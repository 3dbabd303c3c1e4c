// A dialog of the model shown as a Qt dialog beside the main window, never
// modal in Qt (the model disables the dialog's owner itself). Its place,
// title and controls are the model's; keys that no control takes (Enter,
// Esc, Tab) and closing the window go to the model, which moves the focus,
// presses the default button or ends the dialog.
#pragma once

#include <map>
#include <memory>

#include <QDialog>

#include "platform/view/DesktopSnapshot.h"
#include "platform/view/PlacementEcho.h"

class DialogControlMirror;
class MirrorContext;

class DialogMirror : public QDialog {
    Q_OBJECT

public:
    DialogMirror(HWND dialog, MirrorContext& context, QWidget* parent);
    ~DialogMirror() override;

    HWND window() const { return hwnd_; }
    // The widget of one of the dialog's controls, or nullptr.
    QWidget* controlWidget(HWND control) const;

    // Brings the dialog to the model's state.
    void apply(const DesktopSnapshot& snapshot);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyPlacement(const DesktopSnapshot& snapshot, const WindowRecord& frame);
    void applyControls(const DesktopSnapshot& snapshot, const WindowRecord& frame);
    void applyFocus(const DesktopSnapshot& snapshot);
    void routeMove();

    HWND hwnd_;
    MirrorContext& context_;
    std::map<HWND, std::unique_ptr<DialogControlMirror>> controls_;
    PlacementEcho echo_;
    // Kept from the last placement to turn a move back into the model's.
    LONG desktopCy_ = 0;
    POINTL parentOrigin_{0, 0};
    ModelRect modelRect_;
    RECTL inner_{0, 0, 0, 0};
    // The model's focus window when the focus was last applied.
    HWND focusShown_ = NULLHANDLE;
};
