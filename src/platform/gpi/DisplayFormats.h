// The bitmap formats the display reports, as (planes, bit count) pairs in
// its order of preference. Tests may make the display report any list.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/BaseTypes.h"

class DisplayFormats {
public:
    using Format = std::pair<LONG, LONG>;

    static void set(std::vector<Format> formats);
    static std::vector<Format> get();
    // Restores the default list: monochrome and 24-bit colour.
    static void reset();

private:
    static std::mutex& mutex();
    static std::vector<Format>& formats();
};
