#include "platform/view/PopupMenuMirror.h"

#include <QTimer>

#include "platform/input/InputRouter.h"
#include "platform/view/MirrorContext.h"

// One Qt menu, refilled with the items of whichever popup opens.
PopupMenuMirror::PopupMenuMirror(MirrorContext& context)
    : context_(context),
      menu_(std::make_unique<QMenu>()),
      items_([this](USHORT id) {
          chosen_ = true;
          InputRouter::choosePopupItem(id);
      })
{
    connect(menu_.get(), &QMenu::aboutToHide, this, &PopupMenuMirror::hidden);
}

PopupMenuMirror::~PopupMenuMirror()
{
    menu_->disconnect(this);
}

void PopupMenuMirror::apply(const DesktopSnapshot& snapshot)
{
    if (snapshot.openPopup == shown_)
        return;
    close();
    if (snapshot.openPopup)
        open(snapshot);
}

// The popup opens at its point in the parent window, flipped to the screen.
void PopupMenuMirror::open(const DesktopSnapshot& snapshot)
{
    shown_ = snapshot.openPopup;
    chosen_ = false;
    items_.apply(*menu_, snapshot.menu(shown_));
    POINTL origin = snapshot.desktopOrigin(snapshot.popupParent);
    QRect screen = context_.screen();
    QPoint at(screen.x() + origin.x + snapshot.popupAt.x,
              screen.y() + snapshot.desktopCy - 1 - (origin.y + snapshot.popupAt.y));
    menu_->popup(at);
}

void PopupMenuMirror::close()
{
    MirrorContext::ApplyScope scope(context_);
    shown_ = NULLHANDLE;
    menu_->hide();
}

// Qt hides the menu before it reports the chosen item, so whether the menu
// was dismissed is known only once the event has been handled.
void PopupMenuMirror::hidden()
{
    if (context_.routing())
        QTimer::singleShot(0, this, &PopupMenuMirror::dismissIfNotChosen);
}

void PopupMenuMirror::dismissIfNotChosen()
{
    if (shown_ && !chosen_)
        InputRouter::dismissPopup();
}
