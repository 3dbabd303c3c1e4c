#include "platform/view/StatusBarMirror.h"

#include <QLabel>
#include <QProgressBar>

StatusBarMirror::StatusBarMirror(QWidget* parent)
    : QStatusBar(parent), readout_(new QLabel(this)), progress_(new QProgressBar(this))
{
    setSizeGripEnabled(false);
    readout_->setTextFormat(Qt::PlainText);
    readout_->setTextInteractionFlags(Qt::NoTextInteraction);
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(160);
    progress_->setVisible(false);
    addWidget(readout_, 1);
    addPermanentWidget(progress_);
    // A fixed height, so that the window's height is the model's client and
    // menu plus this bar whatever it shows.
    setFixedHeight(sizeHint().height());
    noteEnd_.setSingleShot(true);
    connect(&noteEnd_, &QTimer::timeout, this, &StatusBarMirror::showText);
}

void StatusBarMirror::apply(const FrameState& frame, LONG progress)
{
    shown_ = frame;
    showText();
    bool calculating = progress >= 0 && progress <= 100;
    if (calculating && progress_->value() != progress)
        progress_->setValue(static_cast<int>(progress));
    if (progress_->isVisibleTo(this) != calculating)
        progress_->setVisible(calculating);
}

// The text or the note the model shows now; a note still showing ends by
// the timer.
void StatusBarMirror::showText()
{
    const auto now = std::chrono::steady_clock::now();
    QString shown = QString::fromStdString(shown_.shownStatus(now));
    if (readout_->text() != shown)
        readout_->setText(shown);
    if (now < shown_.statusNoteUntil) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(shown_.statusNoteUntil - now);
        noteEnd_.start(static_cast<int>(left.count()));
    }
}
