// The model's open popup menu as a Qt menu at the model's place. Choosing
// an item, or closing the menu without a choice, goes to the model; the
// menu closes when the model has no popup open any more.
#pragma once

#include <memory>

#include <QMenu>
#include <QObject>

#include "platform/view/DesktopSnapshot.h"
#include "platform/view/MenuMirror.h"

class MirrorContext;

class PopupMenuMirror : public QObject {
    Q_OBJECT

public:
    explicit PopupMenuMirror(MirrorContext& context);
    ~PopupMenuMirror() override;

    // The Qt menu while a popup is open, else nullptr.
    QMenu* menu() const { return shown_ ? menu_.get() : nullptr; }

    void apply(const DesktopSnapshot& snapshot);

private:
    void open(const DesktopSnapshot& snapshot);
    void close();
    void hidden();
    void dismissIfNotChosen();

    MirrorContext& context_;
    std::unique_ptr<QMenu> menu_;
    MenuMirror items_;
    HWND shown_ = NULLHANDLE;
    bool chosen_ = false;
};
