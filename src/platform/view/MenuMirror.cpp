/*
 * Turns a list of model menu entries into Qt actions and submenus. Both apply overloads compare
 * the list with the one last shown and rebuild everything on a difference, so one mirror should
 * serve one bar or menu. A triggered action passes its id to the chooser.
 */
#include "platform/view/MenuMirror.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuMirror::MenuMirror(Chooser chooser) : chooser_(std::move(chooser)) {}

// "~" marks the mnemonic in the model, "&" in Qt; a literal "&" doubles.
QString MenuMirror::displayText(const std::string& text)
{
    // For example "~File" becomes "&File" and "A&B" becomes "A&&B".
    QString result;
    for (QChar c : QString::fromStdString(text)) {
        if (c == u'&')
            result += QStringLiteral("&&");
        else if (c == u'~')
            result += u'&';
        else
            result += c;
    }
    return result;
}

void MenuMirror::apply(QMenuBar& bar, const std::vector<MenuEntry>& items)
{
    // built_ makes the first call build even for an empty list, which would equal the initial
    // shown_.
    if (!built_ || items != shown_)
        rebuild(bar, items);
}

void MenuMirror::apply(QMenu& menu, const std::vector<MenuEntry>& items)
{
    if (!built_ || items != shown_)
        rebuild(menu, items);
}

void MenuMirror::dropSubmenus()
{
    // Deleting a menu also deletes the submenus nested in it; their QPointers, later in the list,
    // are then null and delete does nothing.
    for (QPointer<QMenu>& menu : submenus_)
        delete menu.data();
    submenus_.clear();
}

template <typename Container>
void MenuMirror::rebuild(Container& container, const std::vector<MenuEntry>& items)
{
    container.clear();
    // clear() removes the actions but leaves the submenu widgets, which stay children of the
    // container and would pile up with each rebuild.
    dropSubmenus();
    fill(container, items);
    shown_ = items;
    built_ = true;
}

// Adds the items to a menu bar or menu, submenus depth first.
template <typename Container>
void MenuMirror::fill(Container& container, const std::vector<MenuEntry>& items)
{
    for (const MenuEntry& item : items) {
        if (item.style & MIS_SEPARATOR) {
            container.addSeparator();
            continue;
        }
        bool enabled = !(item.attribute & MIA_DISABLED);
        if (item.style & MIS_SUBMENU) {
            QMenu* submenu = container.addMenu(displayText(item.text));
            submenus_.emplace_back(submenu);
            submenu->menuAction()->setEnabled(enabled);
            fill(*submenu, item.submenu);
            continue;
        }
        QAction* action = container.addAction(displayText(item.text));
        action->setEnabled(enabled);
        bool checked = (item.attribute & MIA_CHECKED) != 0;
        // Only a ticked item is checkable, so choosing an unticked one cannot make Qt tick it.
        action->setCheckable(checked);
        action->setChecked(checked);
        USHORT id = item.id;
        // The tick is the model's: Qt's own toggle on triggering is undone.
        QObject::connect(action, &QAction::triggered, action, [this, action, id, checked] {
            action->setChecked(checked);
            chooser_(id);
        });
    }
}
