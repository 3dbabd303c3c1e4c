// The window classes the `open CLASS [FIELD=VALUE ...]` verb can start, by
// name. Each entry starts its class's window thread with a parameter record
// holding the class's defaults and the given field settings, as a launcher
// of the application would.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/BaseTypes.h"

struct FieldSetting {
    std::string field;
    std::string value;
};

// A started window thread, or why none was started.
struct OpenResult {
    TID thread = 0;
    std::string error;
};

class ScenarioWindowClasses {
public:
    using Starter = std::function<OpenResult(const std::vector<FieldSetting>& settings)>;

    // The application's calculation window classes; each registers here as
    // it is added to the application.
    static ScenarioWindowClasses application();

    // Adds a class, replacing one of the same name.
    void add(const std::string& className, Starter starter);
    OpenResult open(const std::string& className, const std::vector<FieldSetting>& settings) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Starter> starters_;
};
