// A frame's scroll bar. It shows the model's range, position and thumb
// size; what the user does with it goes to the input router as the
// platform's scroll commands, and the bar moves only when the model moves
// it (while the user drags the thumb, the thumb follows the pointer).
#pragma once

#include <QScrollBar>

#include "platform/win/Window.h"

class MirrorContext;

class ModelScrollBar : public QScrollBar {
    Q_OBJECT

public:
    ModelScrollBar(HWND frame, ULONG barId, MirrorContext& context, QWidget* parent);

    // Shows the model's state of the bar.
    void apply(const ScrollBarState& state);
    // Qt's page step that gives the thumb the model's share of the track.
    static int pageStepFor(const ScrollBarState& state);
    // Asks the model to scroll by rows of ROW_PELS pels: toward a smaller
    // position for a negative count, toward a larger one for a positive.
    void scrollRows(int rows);

    // The pels of one row of the wheel, as a scroll area of the desktop
    // scrolls by.
    static constexpr int ROW_PELS = 20;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void onAction(int action);
    // Sends a command with a position to the model.
    void route(USHORT command, int position);

    HWND frame_;
    ULONG barId_;
    MirrorContext& context_;
    int modelPosition_ = 0;
};
