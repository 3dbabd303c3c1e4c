// The start values of a running construction, in the order they were
// added. The window thread appends and clears while the drawing thread
// walks and steps the values; one lock keeps them apart, so no value is
// freed while it is stepped and none is seen half added.
#pragma once

#include <cstddef>
#include <list>
#include <vector>
#include <mutex>

#include "calc/construction/StartValue.h"

class StartValueList {
public:
    // Adds an orbit starting at x0 at the end.
    void append(long double x0);
    // Removes every value.
    void clear();
    bool empty() const;
    std::size_t size() const;
    // A copy of every value as it stands between two steps.
    std::vector<StartValue> values() const;

    // Calls step(StartValue&) for every value in list order, holding the
    // lock throughout.
    template <typename Step>
    void stepAll(Step step)
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (StartValue& value : values_)
            step(value);
    }

private:
    mutable std::mutex lock_;
    std::list<StartValue> values_;
};
