// The status bar of the main window: the frame's status text (or its note,
// while the note lasts) in a label and its shown progress in a progress bar
// beside it, hidden while there is no progress. Both only show what the
// model holds.
#pragma once

#include <QStatusBar>
#include <QTimer>

#include "platform/win/Window.h"

class QLabel;
class QProgressBar;

class StatusBarMirror : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBarMirror(QWidget* parent);

    // Shows the frame's status text or note and the progress (0 … 100, or
    // -1 for none); a note gives way to the text when its time is up.
    void apply(const FrameState& frame, LONG progress);

    QLabel* readout() const { return readout_; }
    QProgressBar* progress() const { return progress_; }

private:
    void showText();

    QLabel* readout_;
    QProgressBar* progress_;
    FrameState shown_;
    QTimer noteEnd_;
};
