// What every mirror of a model window shares with the view: whether user
// actions may go to the model now (not while the view itself is applying
// the model's state to the widgets), where the desktop lies on the screen,
// and a way to ask for the model's state to be applied again after the
// model refused an action that Qt had already carried out on the widgets.
#pragma once

#include <functional>

#include <QRect>

class MirrorContext {
public:
    // Closes the gate to the model for as long as it lives.
    class ApplyScope {
    public:
        explicit ApplyScope(MirrorContext& context);
        ~ApplyScope();
        ApplyScope(const ApplyScope&) = delete;
        ApplyScope& operator=(const ApplyScope&) = delete;

    private:
        MirrorContext& context_;
    };

    // True when widget events come from the user, not from applying the model.
    bool routing() const { return applying_ == 0; }

    void setResyncHandler(std::function<void()> handler);
    // Asks the view to bring the widgets back to the model's state.
    void requestResync() const;

    // The screen rectangle that the model's desktop covers.
    QRect screen() const { return screen_; }
    void setScreen(const QRect& screen) { screen_ = screen; }

private:
    int applying_ = 0;
    std::function<void()> resync_;
    QRect screen_;
};
