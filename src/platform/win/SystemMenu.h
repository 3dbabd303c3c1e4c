// The system menu of frame windows and dialogs.
#pragma once

#include <memory>

#include "platform/win/MenuModel.h"

class SystemMenu {
public:
    // A system menu model: one submenu with the platform's window commands.
    static std::shared_ptr<MenuModel> create();
};
