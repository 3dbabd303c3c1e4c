// The Qt view of the window-system model. The model tells it what changed
// (on any thread, with the desktop lock held); the view only notes the
// change and, on the GUI thread at most once per frame, reads the model and
// brings the widgets up to date: the main window with its menu bar, the
// plot windows inside it, their client surfaces and scroll bars, and the
// message boxes. What the user does with the widgets goes back to the
// model through the input router.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/view/BoxModality.h"
#include "platform/view/ChangeInbox.h"
#include "platform/view/InputGate.h"
#include "platform/view/MirrorContext.h"
#include "platform/win/DesktopObserver.h"
#include "platform/win/WinTypes.h"

class DesktopSnapshot;
class DialogMirror;
class FileDialogMirror;
class MainFrameWindow;
class MessageBoxMirror;
class PlotSubWindow;
class PopupMenuMirror;
class QMenu;
class SurfaceView;

class DesktopView : public QObject, private DesktopObserver {
    Q_OBJECT

public:
    explicit DesktopView(QObject* parent = nullptr);
    ~DesktopView() override;

    DesktopView(const DesktopView&) = delete;
    DesktopView& operator=(const DesktopView&) = delete;

    // Starts hearing from the model and shows what it holds now.
    void attach();
    // Stops hearing from the model; the widgets stay as they are.
    void detach();

    // Sounded once for every alarm the model rings after attach().
    void setAlarmSound(std::function<void()> sound);

    MainFrameWindow* mainWindow() const { return main_.get(); }
    PlotSubWindow* plotWindow(HWND frame) const;
    MessageBoxMirror* messageBox(HWND box) const;
    DialogMirror* dialog(HWND frame) const;
    FileDialogMirror* fileDialog(HWND dialog) const;
    // The open popup menu, or nullptr.
    QMenu* popupMenu() const;

    // Time between two updates of the widgets while the model changes.
    static constexpr int FRAME_MS = 16;

private:
    void desktopChanged(HWND hwnd, DesktopChange change) override;
    void surfaceChanged(HWND hwnd, const RECTL& rect) override;

    void wake();
    void flush();
    void requestResync();
    void apply(const DesktopSnapshot& snapshot);
    void applyMainFrame(const DesktopSnapshot& snapshot);
    void applyPlotFrames(const DesktopSnapshot& snapshot);
    void applyStacking(const DesktopSnapshot& snapshot);
    void applyDialogs(const DesktopSnapshot& snapshot);
    void applyMessageBoxes(const DesktopSnapshot& snapshot);
    void applyFileDialogs(const DesktopSnapshot& snapshot);
    // How a box owned by OWNER is opened.
    BoxModality modalityFor(const DesktopSnapshot& snapshot, HWND owner) const;
    void applyAlarms(const DesktopSnapshot& snapshot);
    void returnKeyboard(const DesktopSnapshot& snapshot);
    SurfaceView* surfaceView(HWND hwnd) const;

    MirrorContext context_;
    ChangeInbox inbox_;
    InputGate gate_;
    QTimer frameTimer_;
    // Since the last update of the widgets; invalid before the first.
    QElapsedTimer lastFlush_;
    bool attached_ = false;
    bool resyncRequested_ = false;
    // A dialog, message box or file dialog closed in this frame.
    bool modalClosed_ = false;
    std::unique_ptr<MainFrameWindow> main_;
    std::map<HWND, PlotSubWindow*> plots_;  // owned by the main window's client area
    std::map<HWND, QPointer<DialogMirror>> dialogs_;  // children of the main window
    std::map<HWND, std::unique_ptr<MessageBoxMirror>> boxes_;
    std::map<HWND, std::unique_ptr<FileDialogMirror>> fileDialogs_;
    std::unique_ptr<PopupMenuMirror> popup_;
    std::function<void()> alarmSound_;
    std::size_t alarmsHeard_ = 0;
};
