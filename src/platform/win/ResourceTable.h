// The program's own resources: string and message tables and menus. The
// application fills the table at start-up; WinLoadString, WinLoadMessage
// and frame creation read it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/win/MenuModel.h"

class ResourceTable {
public:
    static ResourceTable& instance();

    void addString(ULONG id, const std::string& text);
    void addMessage(ULONG id, const std::string& text);
    void addMenu(ULONG id, const std::vector<MenuTemplateItem>& items);

    std::optional<std::string> string(ULONG id);
    std::optional<std::string> message(ULONG id);
    std::optional<std::vector<MenuTemplateItem>> menu(ULONG id);

    void clear();

private:
    std::mutex lock_;
    std::map<ULONG, std::string> strings_;
    std::map<ULONG, std::string> messages_;
    std::map<ULONG, std::vector<MenuTemplateItem>> menus_;
};
