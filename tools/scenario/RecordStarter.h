// Starts the window thread of one class: builds a parameter record of type
// Params with its defaults, applies FIELD=VALUE settings through the setter
// registered for each field and hands the record to beginThread(routine,
// stackSize, record). Used as a ScenarioWindowClasses::Starter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/FieldTable.h"
#include "platform/dos/DosApi.h"
#include "scenario/ScenarioWindowClasses.h"
#include "scenario/WordNumbers.h"

// Who releases a started record: the window thread routine (it deletes the
// record when it ends), or the starter, which keeps every record it made
// for as long as it exists.
enum class RecordLifetime { DeletedByThread, KeptByStarter };

template <typename Params>
class RecordStarter {
public:
    // Stores a setting's text into a record; false when the text does not fit.
    using Setter = std::function<bool(Params& record, const std::string& value)>;

    RecordStarter(void (*routine)(void*), ULONG stackSize, RecordLifetime lifetime);

    RecordStarter& field(const std::string& name, Setter setter);
    RecordStarter& field(const std::string& name, std::int32_t Params::*member);
    RecordStarter& field(const std::string& name, long double Params::*member);
    // Every field of the record's table, under the table's names.
    RecordStarter& fields(const FieldTable<Params>& table);

    OpenResult operator()(const std::vector<FieldSetting>& settings) const;

private:
    void (*routine_)(void*);
    ULONG stackSize_;
    RecordLifetime lifetime_;
    std::map<std::string, Setter> setters_;
    std::shared_ptr<std::vector<std::unique_ptr<Params>>> kept_ =
        std::make_shared<std::vector<std::unique_ptr<Params>>>();
};

template <typename Params>
RecordStarter<Params>::RecordStarter(void (*routine)(void*), ULONG stackSize, RecordLifetime lifetime)
    : routine_(routine), stackSize_(stackSize), lifetime_(lifetime)
{
}

template <typename Params>
RecordStarter<Params>& RecordStarter<Params>::field(const std::string& name, Setter setter)
{
    setters_[name] = std::move(setter);
    return *this;
}

template <typename Params>
RecordStarter<Params>& RecordStarter<Params>::field(const std::string& name, std::int32_t Params::*member)
{
    return field(name, [member](Params& record, const std::string& value) {
        std::optional<long long> number = WordNumbers::integer(value);
        if (!number || *number < INT32_MIN || *number > INT32_MAX)
            return false;
        record.*member = static_cast<std::int32_t>(*number);
        return true;
    });
}

template <typename Params>
RecordStarter<Params>& RecordStarter<Params>::field(const std::string& name, long double Params::*member)
{
    return field(name, [member](Params& record, const std::string& value) {
        std::optional<long double> number = WordNumbers::real(value);
        if (!number)
            return false;
        record.*member = *number;
        return true;
    });
}

template <typename Params>
RecordStarter<Params>& RecordStarter<Params>::fields(const FieldTable<Params>& table)
{
    for (const FieldOf<Params>& row : table.fields) {
        if (row.real)
            field(row.name, row.real);
        else
            field(row.name, row.integer);
    }
    for (const ButtonOf<Params>& button : table.buttons)
        field(button.name, button.member);
    return *this;
}

template <typename Params>
OpenResult RecordStarter<Params>::operator()(const std::vector<FieldSetting>& settings) const
{
    auto record = std::make_unique<Params>();
    for (const FieldSetting& setting : settings) {
        auto it = setters_.find(setting.field);
        if (it == setters_.end())
            return {0, "the record has no field " + setting.field};
        if (!it->second(*record, setting.value))
            return {0, setting.field + "=" + setting.value + " is not a value of that field"};
    }
    Params* raw = record.get();
    TID thread = beginThread(routine_, stackSize_, raw);
    if (thread == 0)
        return {0, "the window thread could not be started"};
    if (lifetime_ == RecordLifetime::KeptByStarter)
        kept_->push_back(std::move(record));
    else
        record.release();
    return {thread, ""};
}
