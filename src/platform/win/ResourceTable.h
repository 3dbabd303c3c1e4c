// The program's own resources: string and message tables, menus, dialog
// templates and bitmaps. The application fills the table at start-up;
// WinLoadString, WinLoadMessage, frame creation and WinLoadDlg read it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/BaseTypes.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/MenuModel.h"

class ResourceTable {
public:
    static ResourceTable& instance();

    void addString(ULONG id, const std::string& text);
    void addMessage(ULONG id, const std::string& text);
    void addMenu(ULONG id, const std::vector<MenuTemplateItem>& items);
    // Registers a dialog template under its own id.
    void addDialog(const DialogTemplate& dialog);
    void addBitmap(ULONG id, const BitmapResource& bitmap);

    std::optional<std::string> string(ULONG id);
    std::optional<std::string> message(ULONG id);
    std::optional<std::vector<MenuTemplateItem>> menu(ULONG id);
    std::optional<DialogTemplate> dialog(ULONG id);
    // The ids of every dialog template, in ascending order.
    std::vector<ULONG> dialogIds();
    std::optional<BitmapResource> bitmap(ULONG id);
    // The bitmap with the lowest id, the program's picture of itself.
    std::optional<BitmapResource> firstBitmap();

    void clear();

private:
    std::mutex lock_;
    std::map<ULONG, std::string> strings_;
    std::map<ULONG, std::string> messages_;
    std::map<ULONG, std::vector<MenuTemplateItem>> menus_;
    std::map<ULONG, DialogTemplate> dialogs_;
    std::map<ULONG, BitmapResource> bitmaps_;
};
