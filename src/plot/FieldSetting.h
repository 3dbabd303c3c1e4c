// One FIELD=VALUE setting of a parameter record, as given on a command line
// or in a view file.
#pragma once

#include <string>

struct FieldSetting {
    std::string field;
    std::string value;
};
