// The continuous escape count of a deep view's pixels, for the smooth
// colour mode past long double's reach: the perturbation count says which
// pixels stay to the limit (quickly, with its skips), and a pixel that
// escapes is iterated again step by step against the same reference,
// w = W_m + δ with the same rebasing, to the escape and kSmoothExtraSteps
// beyond, where its |z| gives the fraction as continuousEscape gives it.
#pragma once

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/PerturbationCount.h"
#include "calc/mandelbrot/SmoothColours.h"

#include <cstdint>
#include <optional>

class SmoothPerturbation {
public:
    // Empty when the view's texts are not numbers in order, or once `stop`
    // says so as PerturbationCount::of asks it. Throws std::bad_alloc as
    // PerturbationCount::of does.
    static std::optional<SmoothPerturbation> of(const DeepViewport& view, const StopTest& stop = {});

    // Pixel (x, y)'s count with the meaning of escapeCount and its
    // continuous count m + 1 − log2(log2 |z_m|), m = count +
    // kSmoothExtraSteps; the count itself inside the set. Safe from several
    // threads at once.
    ContinuousEscape operator()(std::int32_t x, std::int32_t y) const;

private:
    SmoothPerturbation(PerturbationCount counts, std::int32_t iterations);

    // The escape from pixel start `begun` on: the continuous count, or the
    // limit's when the pixel stays.
    ContinuousEscape escapeFrom(const PerturbationCount::Start& begun) const;

    PerturbationCount counts_;
    std::int32_t iterations_;
};
