// Fills a parameter record from FIELD=VALUE settings through its field
// table: a field's text is read as its dialog reads it, a button's value
// is one the dialog can set, and the dialog's OK test applies to the whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/FieldTable.h"
#include "dialogs/FieldText.h"
#include "dialogs/NumberText.h"
#include "dialogs/OkCommand.h"
#include "plot/FieldSetting.h"

namespace record_settings {

// What a field accepts, as "a real number at least 0 and below 4".
std::string describeField(FieldKind kind, const FieldBounds& bounds, FieldReading reading);
// The text of a default value.
std::string valueText(long double value, FieldKind kind);
// The shortest text of a value that reads back as the value.
std::string shortestText(long double value, FieldKind kind);

} // namespace record_settings

template <typename Record>
class RecordSettings {
public:
    explicit RecordSettings(const FieldTable<Record>& table) : table_(table) {}

    // Applies the settings to the record; empty, or the line that refuses one.
    std::string apply(const std::vector<FieldSetting>& settings, Record& record) const
    {
        for (const FieldSetting& setting : settings) {
            std::string refusal = applyOne(setting, record);
            if (!refusal.empty())
                return refusal;
        }
        if (!passesOkTest(record))
            return std::string("the values are refused together by the dialog's OK test, which asks for ") +
                (table_.okRule ? table_.okRule : "other values");
        return {};
    }

    // The table's own test, and for an item dialog its OK item's test over
    // the items in the dialog's order (Cancel after field cancelAfter).
    bool passesOkTest(const Record& record) const
    {
        if (table_.okTest && !table_.okTest(record))
            return false;
        if (fieldReadingOf(table_) != FieldReading::ItemDialog)
            return true;
        std::vector<long double> items;
        for (std::size_t i = 0; i < table_.fields.size(); ++i) {
            const FieldOf<Record>& field = table_.fields[i];
            items.push_back(field.real ? record.*field.real : static_cast<long double>(record.*field.integer));
            if (i + 1 == table_.cancelAfter)
                items.push_back(0.0L);
        }
        return OkCommand::rangesIncrease([&items](int index) {
            return static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)] : 0.0L;
        });
    }

    // The value of a field of the record; none for another name.
    std::optional<long double> value(const std::string& name, const Record& record) const
    {
        for (const FieldOf<Record>& field : table_.fields) {
            if (name == field.name)
                return field.real ? record.*field.real : static_cast<long double>(record.*field.integer);
        }
        return std::nullopt;
    }

    // The record as FIELD=VALUE texts, blank-separated, in the order of the
    // table: a field's exact text where it keeps one that reads as its
    // value, else the shortest
    // text of its value; the buttons' values after the fields.
    std::string caption(const Record& record) const
    {
        std::string text;
        for (const FieldOf<Record>& field : table_.fields) {
            const long double value = field.real ? record.*field.real : static_cast<long double>(record.*field.integer);
            const std::string exact = field.text ? record.*field.text : std::string();
            long double read = 0.0L;
            const bool standsForValue = !exact.empty() && readRealText(exact, read) && read == value;
            text += std::string(text.empty() ? "" : " ") + field.name + "=" +
                (standsForValue ? exact : record_settings::shortestText(value, field.kind()));
        }
        for (const std::string& name : buttonNames())
            text += " " + name + "=" + std::to_string(record.*buttonMember(name));
        return text;
    }

    // One line per field and button: name, default and what it accepts.
    std::string help(const Record& defaults) const
    {
        std::string text;
        const FieldReading reading = fieldReadingOf(table_);
        for (const FieldOf<Record>& field : table_.fields) {
            const long double value =
                field.real ? defaults.*field.real : static_cast<long double>(defaults.*field.integer);
            text += "    " + std::string(field.name) + "=" + record_settings::valueText(value, field.kind()) + "  (" +
                record_settings::describeField(field.kind(), field.bounds, reading) + ")\n";
        }
        for (const std::string& name : buttonNames())
            text += "    " + name + "=" + std::to_string(defaults.*buttonMember(name)) + "  (one of " +
                buttonValues(name) + ")\n";
        if (table_.okRule)
            text += "    and together: " + std::string(table_.okRule) + "\n";
        return text;
    }

private:
    std::string applyOne(const FieldSetting& setting, Record& record) const
    {
        const FieldReading reading = fieldReadingOf(table_);
        for (const FieldOf<Record>& field : table_.fields) {
            if (setting.field != field.name)
                continue;
            long double value = 0.0L;
            std::string exact;
            const bool accepted = field.text ? readExactFieldText(setting.value, field.bounds, value, exact)
                                             : readFieldText(setting.value, field.kind(), field.bounds, reading, value);
            if (!accepted)
                return refusal(setting, record_settings::describeField(field.kind(), field.bounds, reading));
            if (field.text)
                record.*field.text = exact;
            if (field.real)
                record.*field.real = value;
            else
                record.*field.integer = static_cast<std::int32_t>(value);
            return {};
        }
        if (std::int32_t Record::*member = buttonMember(setting.field)) {
            for (const ButtonOf<Record>& button : table_.buttons) {
                if (button.name != setting.field)
                    continue;
                if (button.role != ButtonRole::Choice && (setting.value == "0" || setting.value == "1")) {
                    record.*member = setting.value == "1" ? 1 : 0;
                    return {};
                }
                if (setting.value == std::to_string(buttonValue(button))) {
                    record.*member = buttonValue(button);
                    return {};
                }
            }
            return refusal(setting, "one of " + buttonValues(setting.field));
        }
        std::string names;
        for (const FieldOf<Record>& field : table_.fields)
            names += std::string(names.empty() ? "" : " ") + field.name;
        for (const std::string& name : buttonNames())
            names += " " + name;
        return "unknown field " + setting.field + " (fields: " + names + ")";
    }

    static std::string refusal(const FieldSetting& setting, const std::string& accepted)
    {
        return setting.field + "=" + setting.value + " is refused: " + setting.field + " takes " + accepted;
    }

    // A toggle sets 1 (on) or 0 (off); a choice its value.
    static std::int32_t buttonValue(const ButtonOf<Record>& button)
    {
        return button.role == ButtonRole::Choice ? button.value : 1;
    }

    std::vector<std::string> buttonNames() const
    {
        std::vector<std::string> names;
        for (const ButtonOf<Record>& button : table_.buttons) {
            if (names.empty() || names.back() != button.name)
                names.push_back(button.name);
        }
        return names;
    }

    std::int32_t Record::*buttonMember(const std::string& name) const
    {
        for (const ButtonOf<Record>& button : table_.buttons) {
            if (button.name == name)
                return button.member;
        }
        return nullptr;
    }

    std::string buttonValues(const std::string& name) const
    {
        std::string values;
        for (const ButtonOf<Record>& button : table_.buttons) {
            if (button.name != name)
                continue;
            if (button.role != ButtonRole::Choice)
                return "0 1";
            values += std::string(values.empty() ? "" : " ") + std::to_string(button.value);
        }
        return values;
    }

    const FieldTable<Record>& table_;
};
