// Where the profile keeps its integers between runs: the view gives the
// desktop's settings; without one they last for the run only.
#pragma once

#include <optional>
#include <string>

#include "platform/base/BaseTypes.h"

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // The value under the application's key; empty when none was written.
    virtual std::optional<LONG> read(const std::string& app, const std::string& key) = 0;
    virtual void write(const std::string& app, const std::string& key, LONG value) = 0;
};
