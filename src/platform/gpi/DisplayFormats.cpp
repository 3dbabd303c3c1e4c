/*
 * Keeps one process-wide format list behind a mutex. Readers get a copy, so a later set() doesn't
 * disturb them.
 */
#include "platform/gpi/DisplayFormats.h"

namespace {

std::vector<DisplayFormats::Format> defaultFormats()
{
    return {{1, 1}, {1, 24}};
}

} // namespace

void DisplayFormats::set(std::vector<Format> list)
{
    std::lock_guard<std::mutex> guard(mutex());
    formats() = std::move(list);
}

std::vector<DisplayFormats::Format> DisplayFormats::get()
{
    std::lock_guard<std::mutex> guard(mutex());
    return formats();
}

void DisplayFormats::reset()
{
    set(defaultFormats());
}

std::mutex& DisplayFormats::mutex()
{
    static std::mutex lock;
    return lock;
}

std::vector<DisplayFormats::Format>& DisplayFormats::formats()
{
    // Built on first use, so the list is ready even for callers running during static
    // initialisation.
    static std::vector<Format> list = defaultFormats();
    return list;
}
