/*
 * Describes the window commands as a template list, hangs them under a single item without text
 * and lets MenuModel build the model from that nested template.
 */
#include "platform/win/SystemMenu.h"

#include "platform/win/WinTypes.h"

std::shared_ptr<MenuModel> SystemMenu::create()
{
    // MIS_SYSCOMMAND makes a choice arrive as WM_SYSCOMMAND instead of WM_COMMAND, which keeps
    // these commands apart from the application's own.
    const USHORT cmd = MIS_TEXT | MIS_SYSCOMMAND;
    std::vector<MenuTemplateItem> commands{
        {SC_RESTORE, "~Restore", cmd, 0, {}},
        {SC_MOVE, "~Move", cmd, 0, {}},
        {SC_SIZE, "~Size", cmd, 0, {}},
        {SC_MINIMIZE, "Mi~nimize", cmd, 0, {}},
        {SC_MAXIMIZE, "Ma~ximize", cmd, 0, {}},
        {SC_HIDE, "~Hide", cmd, 0, {}},
        {0, "", MIS_SEPARATOR, 0, {}},
        {SC_CLOSE, "~Close", cmd, 0, {}},
        {0, "", MIS_SEPARATOR, 0, {}},
        {SC_TASKMANAGER, "Window ~list", cmd, 0, {}},
    };
    std::vector<MenuTemplateItem> bar{{SC_SYSMENU, "", MIS_SUBMENU, 0, commands}};
    return MenuModel::fromTemplate(bar);
}
