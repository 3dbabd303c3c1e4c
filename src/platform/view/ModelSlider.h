// A dialog slider: shows the model's arm position; the user's moves go to
// the model, and the arm only moves when the model moves it (a dragged
// arm follows the pointer).
#pragma once

#include <QSlider>

#include "platform/win/ControlState.h"

class MirrorContext;

class ModelSlider : public QSlider {
    Q_OBJECT

public:
    ModelSlider(HWND slider, Qt::Orientation orientation, MirrorContext& context, QWidget* parent);

    void apply(const ControlState& state);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onAction(int action);

    HWND slider_;
    MirrorContext& context_;
    int modelPosition_ = 0;
};
