// The profile kept in the desktop's settings for the program, as Qt keeps
// them (QSettings under the program's name): "APP/KEY" = value.
#pragma once

#include <QSettings>

#include "platform/win/ProfileStore.h"

class SettingsProfileStore : public ProfileStore {
public:
    SettingsProfileStore();

    std::optional<LONG> read(const std::string& app, const std::string& key) override;
    void write(const std::string& app, const std::string& key, LONG value) override;

private:
    QSettings settings_;
};
