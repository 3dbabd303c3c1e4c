// Builds a Qt menu bar or menu from a model menu: mnemonics ("~" in the
// model) become Qt's "&", the text after a tab is shown as the item's key
// label only (no key is bound), disabled items are greyed and checked items
// ticked. Choosing an item hands its id to the chooser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>

#include "platform/view/DesktopSnapshot.h"

class QMenu;
class QMenuBar;

class MenuMirror {
public:
    using Chooser = std::function<void(USHORT id)>;

    explicit MenuMirror(Chooser chooser);

    // Shows the items; the widgets are rebuilt only when the items changed.
    void apply(QMenuBar& bar, const std::vector<MenuEntry>& items);
    void apply(QMenu& menu, const std::vector<MenuEntry>& items);

    // The Qt text of a model item text.
    static QString displayText(const std::string& text);

private:
    template <typename Container>
    void rebuild(Container& container, const std::vector<MenuEntry>& items);
    template <typename Container>
    void fill(Container& container, const std::vector<MenuEntry>& items);
    void dropSubmenus();

    Chooser chooser_;
    std::vector<MenuEntry> shown_;
    bool built_ = false;
    std::vector<QPointer<QMenu>> submenus_;
};
