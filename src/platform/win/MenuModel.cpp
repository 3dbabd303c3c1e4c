/*
 * Keeps a menu as a tree: each level is a vector of items, and an item with a pull-down points to
 * another model of the same kind. Searches go down the tree by recursion when asked. Submenus are
 * held by shared pointers, so a copied item refers to the same submenu.
 */
#include "platform/win/MenuModel.h"

#include "platform/win/WinTypes.h"

std::shared_ptr<MenuModel> MenuModel::fromTemplate(const std::vector<MenuTemplateItem>& items)
{
    auto menu = std::make_shared<MenuModel>();
    for (const MenuTemplateItem& t : items) {
        MenuItem item;
        item.id = t.id;
        item.text = t.text;
        item.style = t.style;
        item.attribute = t.attribute;
        // An empty template list leaves the pointer null, which is how a plain item is told from
        // one with a pull-down.
        if (!t.submenu.empty())
            item.submenu = fromTemplate(t.submenu);
        menu->items_.push_back(item);
    }
    return menu;
}

// The pointer leads into the vector of its level, so an insert or remove there can invalidate it.
// A submenu is searched before the next item of this level.
MenuItem* MenuModel::find(USHORT id, bool searchSubmenus)
{
    for (MenuItem& item : items_) {
        if (item.id == id)
            return &item;
        if (searchSubmenus && item.submenu) {
            if (MenuItem* inner = item.submenu->find(id, true))
                return inner;
        }
    }
    return nullptr;
}

int MenuModel::positionOf(USHORT id) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool MenuModel::remove(USHORT id, bool searchSubmenus)
{
    // This whole level is tried before any submenu, and only the first match goes.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->id == id) {
            items_.erase(it);
            return true;
        }
    }
    if (searchSubmenus) {
        for (MenuItem& item : items_) {
            if (item.submenu && item.submenu->remove(id, true))
                return true;
        }
    }
    return false;
}

int MenuModel::insert(const MenuItem& item, SHORT position)
{
    std::size_t at = items_.size();
    // With three items, position 1 inserts before the second; 3 or a negative position appends and
    // returns 3.
    if (position >= 0 && static_cast<std::size_t>(position) < items_.size())
        at = static_cast<std::size_t>(position);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    return static_cast<int>(at);
}
