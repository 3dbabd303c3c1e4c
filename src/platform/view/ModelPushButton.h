// A dialog's push button. Besides what the style draws, the button that
// has the focus shows a focus frame, so a keyboard user sees it on the
// default button too (which styles already draw highlighted).
#pragma once

#include <QPushButton>

class ModelPushButton : public QPushButton {
    Q_OBJECT

public:
    explicit ModelPushButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
