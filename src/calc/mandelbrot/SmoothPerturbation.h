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
    SmoothPerturbation(PerturbationCount counts, const DeepPixelGrid& grid);

    // A pixel's offset δ from reference point m after n steps.
    struct Offset {
        long double re = 0.0L;
        long double im = 0.0L;
        std::size_t m = 0;
        std::int64_t n = 0;
    };

    // Grows an offset below the long double range, c − C = (vr, vi)·2^-scale,
    // by the linear step until it reaches that range; false when the
    // limit comes first.
    bool growScaled(Offset& d, long double vr, long double vi) const;
    // The escape from offset d on, c − C = (dcr, dci): the continuous count,
    // or the limit's when the pixel stays.
    ContinuousEscape escapeFrom(Offset d, long double dcr, long double dci) const;

    PerturbationCount counts_;
    long double dx_;
    long double dy_;
    long scale_;
    long double dxScaled_;
    long double dyScaled_;
    std::int32_t iterations_;
};
