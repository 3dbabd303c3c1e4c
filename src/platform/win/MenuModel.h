// A menu as a model object: items with ids, texts, styles, attributes and
// submenus. A menu window (class WC_MENU) holds one; its window procedure
// answers the MM_ messages from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/BaseTypes.h"

struct MenuItem {
    USHORT id = 0;
    std::string text;
    USHORT style = 0;
    USHORT attribute = 0;
    std::shared_ptr<class MenuModel> submenu;
    HWND submenuWindow = 0;  // the pull-down's own menu window, made when first asked for
};

// Template from which a menu is built (resources).
struct MenuTemplateItem {
    USHORT id = 0;
    std::string text;
    USHORT style = 0;
    USHORT attribute = 0;
    std::vector<MenuTemplateItem> submenu;
};

class MenuModel {
public:
    static std::shared_ptr<MenuModel> fromTemplate(const std::vector<MenuTemplateItem>& items);

    std::vector<MenuItem>& items() { return items_; }
    const std::vector<MenuItem>& items() const { return items_; }

    // The item with this id, searched in submenus too when asked; nullptr if none.
    MenuItem* find(USHORT id, bool searchSubmenus);
    // Position of the item with this id at this level, or -1.
    int positionOf(USHORT id) const;
    // Removes the item with this id (searching submenus when asked); true when found.
    bool remove(USHORT id, bool searchSubmenus);
    // Inserts an item at a position of this level (MIT_END or past the end:
    // last); returns the position it took.
    int insert(const MenuItem& item, SHORT position);

private:
    std::vector<MenuItem> items_;
};
