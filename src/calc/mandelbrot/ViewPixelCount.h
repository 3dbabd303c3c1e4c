// The counting of a deep view's pixels, chosen by needsDeepCounting: the
// long double escape count of the viewport read from the texts, exactly as
// the boundary scan counts it, where long double resolves the view, and the
// perturbation count beyond.
#pragma once

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/PerturbationCount.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

class ViewPixelCount {
public:
    // Empty for a view neither way can count (the long double viewport's
    // checks refuse it and it needs no deep counting), and for a deep view
    // once `stop` says so while its reference is computed. Throws
    // std::bad_alloc when a deep view's reference does not fit in memory.
    static std::optional<ViewPixelCount> of(const DeepViewport& view, const StopTest& stop = {});

    bool isDeep() const { return std::holds_alternative<PerturbationCount>(counts_); }

    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        return std::visit([x, y](const auto& count) { return count(x, y); }, counts_);
    }

private:
    explicit ViewPixelCount(std::variant<PixelEscapeCount, PerturbationCount> counts) : counts_(std::move(counts)) {}

    std::variant<PixelEscapeCount, PerturbationCount> counts_;
};
