// A check box or radio button whose check is the model's: a click does not
// change it in Qt, it only tells the model, which checks and unchecks.
#pragma once

template <typename Button>
class ModelCheckable : public Button {
public:
    using Button::Button;

protected:
    void nextCheckState() override {}
};
