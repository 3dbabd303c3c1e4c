// The escape count of the pixels of a deep view, by perturbation: one
// reference orbit at the view's precision (ReferenceOrbit), and for every
// pixel only its offset from that orbit, in long double. With w₀ = 0 and
// w_{k+1} = w_k² + c (so that w_{k+1} is escapeCount's z_k), a pixel's
// orbit is w = W_m + δ with δ ← (2·W_m + δ)·δ + (c − C). Whenever the
// pixel's orbit comes closer to zero than its offset (|w| < |δ|), or the
// reference runs out, the offset becomes the orbit itself and the
// reference starts again at W₀ = 0: the offset stays small against the
// orbit, so one reference serves the whole view without telling glitches
// apart.
#pragma once

#include "calc/mandelbrot/DeepPixelGrid.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/ReferenceOrbit.h"

#include <cstdint>
#include <memory>
#include <optional>

class PerturbationCount {
public:
    // Pixels on a side of the grid that the choice of the reference tries.
    static constexpr std::int32_t kProbeSide = 12;
    // Times a longer lasting probe replaces the reference at most.
    static constexpr std::int32_t kReferenceRounds = 4;

    // The counting of a view's pixels; empty when the view's texts are not
    // numbers in order. The reference is the picture's centre pixel; while
    // it escapes, the probe that lasts longest against it, if that one
    // lasts longer, replaces it.
    static std::optional<PerturbationCount> of(const DeepViewport& view);

    // The count of pixel (x, y) with the meaning of escapeCount: steps
    // before |z|² > 4 from z = c, at most the limit. Safe from several
    // threads at once.
    IterationCount operator()(std::int32_t x, std::int32_t y) const;

    const ReferenceOrbit& reference() const { return *reference_; }

private:
    PerturbationCount(const DeepPixelGrid& grid, std::shared_ptr<const ReferenceOrbit> reference);

    // The probe pixel that lasts longest against the present reference.
    static ReferenceOrbit longestProbe(const DeepPixelGrid& grid, const PerturbationCount& counts);

    std::shared_ptr<const ReferenceOrbit> reference_;
    long double dx_;
    long double dy_;
    std::int32_t iterations_;
};
