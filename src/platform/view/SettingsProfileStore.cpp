/*
 * Reads and writes integer settings through QSettings, with the program's name as both
 * organisation and application.
 */
#include "platform/view/SettingsProfileStore.h"

#include <QString>

#include "platform/view/ProgramIdentity.h"

namespace {

QString settingName(const std::string& app, const std::string& key)
{
    // The slash makes APP a QSettings group, so "Plot" and "Width" give "Plot/Width".
    return QString::fromStdString(app) + u'/' + QString::fromStdString(key);
}

} // namespace

SettingsProfileStore::SettingsProfileStore()
    : settings_(QString::fromLatin1(ProgramIdentity::NAME), QString::fromLatin1(ProgramIdentity::NAME))
{
}

// A value that is no integer counts as none written.
std::optional<LONG> SettingsProfileStore::read(const std::string& app, const std::string& key)
{
    const QVariant value = settings_.value(settingName(app, key));
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return static_cast<LONG>(number);
}

void SettingsProfileStore::write(const std::string& app, const std::string& key, LONG value)
{
    settings_.setValue(settingName(app, key), static_cast<int>(value));
    // Writes the value out at once instead of waiting for QSettings to do it later.
    settings_.sync();
}
