// The status bar of the main window: the frame's status text in a label
// and its shown progress in a progress bar beside it, hidden while there
// is no progress. Both only show what the model holds.
#pragma once

#include <string>

#include <QStatusBar>

#include "platform/win/WinTypes.h"

class QLabel;
class QProgressBar;

class StatusBarMirror : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBarMirror(QWidget* parent);

    // Shows the text and the progress (0 … 100, or -1 for none).
    void apply(const std::string& text, LONG progress);

    QLabel* readout() const { return readout_; }
    QProgressBar* progress() const { return progress_; }

private:
    QLabel* readout_;
    QProgressBar* progress_;
};
