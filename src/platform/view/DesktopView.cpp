#include "platform/view/DesktopView.h"

#include <algorithm>
#include <mutex>

#include <QGuiApplication>
#include <QScreen>

#include "platform/view/ClipboardMirror.h"
#include "platform/view/DesktopSnapshot.h"
#include "platform/view/DialogMirror.h"
#include "platform/view/FileDialogMirror.h"
#include "platform/view/MainClientArea.h"
#include "platform/view/MainFrameWindow.h"
#include "platform/view/MessageBoxMirror.h"
#include "platform/view/PlotSubWindow.h"
#include "platform/view/PopupMenuMirror.h"
#include "platform/view/ProgramIdentity.h"
#include "platform/view/SurfaceWidget.h"
#include "platform/win/Desktop.h"

namespace {

// True when a mirror of the boxes open before was not taken over by the
// boxes open now: that box has closed.
template <typename Mirrors>
bool someLeftBehind(const Mirrors& before)
{
    return std::any_of(before.begin(), before.end(), [](const auto& entry) { return entry.second != nullptr; });
}

}  // namespace

DesktopView::DesktopView(QObject* parent)
    : QObject(parent), popup_(std::make_unique<PopupMenuMirror>(context_))
{
    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(FRAME_MS);
    connect(&frameTimer_, &QTimer::timeout, this, &DesktopView::flush);
    context_.setResyncHandler([this] { requestResync(); });
}

// Stops hearing from the model first, then drops the widgets, the
// windows inside the main window before it.
DesktopView::~DesktopView()
{
    detach();
    popup_.reset();
    boxes_.clear();
    fileDialogs_.clear();
    for (auto& [frame, dialog] : dialogs_)
        delete dialog.data();
    plots_.clear();
    main_.reset();
}

// Registers with the model under its lock and shows its state at the
// next frame.
void DesktopView::attach()
{
    if (attached_)
        return;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ProgramIdentity::applyName();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        context_.setScreen(screen->availableGeometry());
    Desktop& desktop = Desktop::instance();
    {
        std::lock_guard<std::recursive_mutex> guard(desktop.lock());
        desktop.addObserver(this);
        alarmsHeard_ = desktop.alarms.size();
    }
    QCoreApplication::instance()->installEventFilter(&gate_);
    attached_ = true;
    requestResync();
}

void DesktopView::detach()
{
    if (!attached_)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(&gate_);
    Desktop& desktop = Desktop::instance();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock());
    desktop.removeObserver(this);
    attached_ = false;
}

void DesktopView::setAlarmSound(std::function<void()> sound)
{
    alarmSound_ = std::move(sound);
}

PlotSubWindow* DesktopView::plotWindow(HWND frame) const
{
    auto it = plots_.find(frame);
    return it == plots_.end() ? nullptr : it->second;
}

MessageBoxMirror* DesktopView::messageBox(HWND box) const
{
    auto it = boxes_.find(box);
    return it == boxes_.end() ? nullptr : it->second.get();
}

QMenu* DesktopView::popupMenu() const
{
    return popup_->menu();
}

FileDialogMirror* DesktopView::fileDialog(HWND dialog) const
{
    auto it = fileDialogs_.find(dialog);
    return it == fileDialogs_.end() ? nullptr : it->second.get();
}

DialogMirror* DesktopView::dialog(HWND frame) const
{
    auto it = dialogs_.find(frame);
    return it == dialogs_.end() ? nullptr : it->second.data();
}

// Called by the model with its lock held: note the change, wake the GUI
// thread once, return.
void DesktopView::desktopChanged(HWND, DesktopChange change)
{
    bool wasEmpty = change == DesktopChange::Clipboard ? inbox_.recordClipboard() : inbox_.recordStructural();
    if (wasEmpty)
        QMetaObject::invokeMethod(this, &DesktopView::wake, Qt::QueuedConnection);
}

void DesktopView::surfaceChanged(HWND hwnd, const RECTL& rect)
{
    if (inbox_.recordPels(hwnd, rect))
        QMetaObject::invokeMethod(this, &DesktopView::wake, Qt::QueuedConnection);
}

// A change after a quiet frame is shown at once (a closed window goes from
// the screen without waiting a frame); changes that follow one another
// closely are shown at most once per frame.
void DesktopView::wake()
{
    if (frameTimer_.isActive())
        return;
    qint64 sinceFlush = lastFlush_.isValid() ? lastFlush_.elapsed() : FRAME_MS;
    frameTimer_.start(static_cast<int>(std::max<qint64>(FRAME_MS - sinceFlush, 0)));
}

void DesktopView::requestResync()
{
    resyncRequested_ = true;
    wake();
}

// One frame: reads the model when its structure changed (or a mirror
// asked for it), applies it to the widgets, then repaints what was drawn.
void DesktopView::flush()
{
    lastFlush_.start();
    ChangeInbox::Batch batch = inbox_.take();
    if (batch.structural || resyncRequested_) {
        resyncRequested_ = false;
        DesktopSnapshot snapshot = DesktopSnapshot::capture();
        apply(snapshot);
        if (batch.clipboard)
            ClipboardMirror::publish(snapshot.clipboardBitmap);
    }
    for (const auto& [hwnd, rect] : batch.dirty) {
        if (SurfaceView* view = surfaceView(hwnd))
            view->surfaceDirty(rect);
    }
}

// Brings every mirror up to the snapshot, the gate to the model closed.
void DesktopView::apply(const DesktopSnapshot& snapshot)
{
    MirrorContext::ApplyScope scope(context_);
    applyMainFrame(snapshot);
    applyPlotFrames(snapshot);
    applyStacking(snapshot);
    applyDialogs(snapshot);
    popup_->apply(snapshot);
    applyMessageBoxes(snapshot);
    applyFileDialogs(snapshot);
    applyAlarms(snapshot);
    if (modalClosed_)
        returnKeyboard(snapshot);
    modalClosed_ = false;
}

// A main window for the model's main frame, replaced when the frame is.
void DesktopView::applyMainFrame(const DesktopSnapshot& snapshot)
{
    if (main_ && main_->frame() != snapshot.mainFrame) {
        plots_.clear();
        main_.reset();
    }
    if (!snapshot.mainFrame)
        return;
    if (!main_) {
        ProgramIdentity::applyIcon();
        main_ = std::make_unique<MainFrameWindow>(snapshot.mainFrame, context_);
    }
    main_->apply(snapshot);
}

// Subwindows come and go with the frames inside the main client.
void DesktopView::applyPlotFrames(const DesktopSnapshot& snapshot)
{
    for (auto it = plots_.begin(); it != plots_.end();) {
        const std::vector<HWND>& frames = snapshot.plotFrames;
        if (std::find(frames.begin(), frames.end(), it->first) != frames.end()) {
            ++it;
            continue;
        }
        main_->clientArea()->removeSubWindow(it->second);
        delete it->second;
        it = plots_.erase(it);
    }
    if (!main_)
        return;
    for (HWND frame : snapshot.plotFrames) {
        PlotSubWindow*& sub = plots_[frame];
        if (!sub) {
            sub = new PlotSubWindow(frame, snapshot.find(frame)->frame.createFlags, context_);
            main_->clientArea()->addSubWindow(sub);
        }
        sub->apply(snapshot);
    }
}

// The subwindows are stacked as the model orders the frames, and the
// model's active frame is the active subwindow.
void DesktopView::applyStacking(const DesktopSnapshot& snapshot)
{
    if (!main_)
        return;
    MainClientArea* area = main_->clientArea();
    QList<QMdiSubWindow*> wanted;
    for (auto it = snapshot.plotFrames.rbegin(); it != snapshot.plotFrames.rend(); ++it)
        wanted.append(plots_.at(*it));
    if (area->subWindowList(QMdiArea::StackingOrder) != wanted) {
        for (QMdiSubWindow* sub : wanted)
            sub->raise();
    }
    const WindowRecord* client = snapshot.find(snapshot.mainClient);
    PlotSubWindow* active = client ? plotWindow(client->activeChild) : nullptr;
    if (active && active->isVisible() && area->activeSubWindow() != active)
        area->setActiveSubWindow(active);
}

// Dialogs come and go with the model's open dialogs.
void DesktopView::applyDialogs(const DesktopSnapshot& snapshot)
{
    std::map<HWND, QPointer<DialogMirror>> open;
    for (HWND frame : snapshot.dialogs) {
        auto it = dialogs_.find(frame);
        QPointer<DialogMirror> mirror = it != dialogs_.end() ? it->second : nullptr;
        if (it != dialogs_.end())
            dialogs_.erase(it);
        if (!mirror)
            mirror = new DialogMirror(frame, context_, main_.get());
        mirror->apply(snapshot);
        open[frame] = mirror;
    }
    for (auto& [frame, closed] : dialogs_) {
        delete closed.data();
        modalClosed_ = true;
    }
    dialogs_ = std::move(open);
}

// A box is shown once for each open model box, and closed with it.
void DesktopView::applyMessageBoxes(const DesktopSnapshot& snapshot)
{
    std::map<HWND, std::unique_ptr<MessageBoxMirror>> open;
    for (const MessageBoxRecord& record : snapshot.messageBoxes) {
        auto it = boxes_.find(record.hwnd);
        if (it != boxes_.end()) {
            open[record.hwnd] = std::move(it->second);
            continue;
        }
        open[record.hwnd] =
            std::make_unique<MessageBoxMirror>(record, main_.get(), modalityFor(snapshot, record.owner));
    }
    modalClosed_ = modalClosed_ || someLeftBehind(boxes_);
    boxes_ = std::move(open);
}

// A file dialog is shown once for each open model file dialog.
void DesktopView::applyFileDialogs(const DesktopSnapshot& snapshot)
{
    std::map<HWND, std::unique_ptr<FileDialogMirror>> open;
    for (const FileDialogRecord& record : snapshot.fileDialogs) {
        auto it = fileDialogs_.find(record.hwnd);
        if (it != fileDialogs_.end()) {
            it->second->apply(record);
            open[record.hwnd] = std::move(it->second);
            continue;
        }
        open[record.hwnd] =
            std::make_unique<FileDialogMirror>(record, main_.get(), modalityFor(snapshot, record.owner));
    }
    modalClosed_ = modalClosed_ || someLeftBehind(fileDialogs_);
    fileDialogs_ = std::move(open);
}

// After a dialog or box has closed the window that holds the model's focus
// (the closed one's owner) is activated, as a window manager would; without
// one the keyboard would stay with the screen's root. Boxes still open keep
// it themselves.
void DesktopView::returnKeyboard(const DesktopSnapshot& snapshot)
{
    if (!boxes_.empty() || !fileDialogs_.empty())
        return;
    for (const auto& [frame, dialog] : dialogs_) {
        if (dialog && snapshot.within(snapshot.focus, frame)) {
            dialog->activateWindow();
            return;
        }
    }
    if (main_ && main_->isVisible() && !main_->isMinimized())
        main_->activateWindow();
}

BoxModality DesktopView::modalityFor(const DesktopSnapshot& snapshot, HWND owner) const
{
    return main_ && snapshot.within(owner, snapshot.mainFrame) ? BoxModality::Owner : BoxModality::None;
}

void DesktopView::applyAlarms(const DesktopSnapshot& snapshot)
{
    if (snapshot.alarms < alarmsHeard_)
        alarmsHeard_ = snapshot.alarms;
    for (; alarmsHeard_ < snapshot.alarms; ++alarmsHeard_) {
        if (alarmSound_)
            alarmSound_();
    }
}

// The widget that shows a client window's surface: the main client or a
// plot window's client.
SurfaceView* DesktopView::surfaceView(HWND hwnd) const
{
    if (!main_)
        return nullptr;
    if (main_->clientArea()->window() == hwnd)
        return main_->clientArea();
    for (const auto& [frame, sub] : plots_) {
        if (sub->client() && sub->client()->window() == hwnd)
            return sub->client();
    }
    return nullptr;
}
