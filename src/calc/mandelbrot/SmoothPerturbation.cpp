#include "calc/mandelbrot/SmoothPerturbation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

ContinuousEscape inside(std::int32_t iterations)
{
    return {static_cast<IterationCount>(iterations), static_cast<double>(iterations)};
}

} // namespace

std::optional<SmoothPerturbation> SmoothPerturbation::of(const DeepViewport& view, const StopTest& stop)
{
    std::optional<PerturbationCount> counts = PerturbationCount::of(view, Skipping::On, stop);
    if (!counts)
        return std::nullopt;
    return SmoothPerturbation(std::move(*counts), view.iterations);
}

SmoothPerturbation::SmoothPerturbation(PerturbationCount counts, std::int32_t iterations)
    : counts_(std::move(counts)), iterations_(iterations)
{
}

// A scaled offset grows as the perturbation count grows it, without its
// skips: δ's square is far below its last bit against 2Z·δ, so the steps
// are linear.
ContinuousEscape SmoothPerturbation::operator()(std::int32_t x, std::int32_t y) const
{
    if (static_cast<std::int64_t>(counts_(x, y)) >= iterations_)
        return inside(iterations_);
    const std::optional<PerturbationCount::Start> begun = counts_.start(x, y, Skipping::Off);
    if (!begun)
        return inside(iterations_);
    return escapeFrom(*begun);
}

// Step by step as the perturbation count's full step: at the reference's
// end, or where the pixel's orbit comes closer to zero than its offset,
// the offset becomes the orbit and the reference starts again. Past the
// escape z is far from the reference, so the extra steps take z² + c in
// long double, c = C + (c − C).
ContinuousEscape SmoothPerturbation::escapeFrom(const PerturbationCount::Start& begun) const
{
    const std::vector<ReferenceOrbit::Point>& orbit = counts_.reference().points();
    const std::size_t last = orbit.size() - 1;
    const long double dcr = begun.dcr;
    const long double dci = begun.dci;
    long double dr = begun.delta.re;
    long double di = begun.delta.im;
    std::size_t m = begun.delta.m;
    for (std::int64_t n = begun.delta.n; n < iterations_; ++n) {
        if (m == last) {
            dr += orbit[m].re;
            di += orbit[m].im;
            m = 0;
        }
        const long double tr = 2.0L * orbit[m].re + dr;
        const long double ti = 2.0L * orbit[m].im + di;
        const long double nr = (tr * dr - ti * di) + dcr;
        di = (tr * di + ti * dr) + dci;
        dr = nr;
        ++m;
        long double zr = orbit[m].re + dr;
        long double zi = orbit[m].im + di;
        const long double s = zr * zr + zi * zi;
        if (!(4.0L >= s)) {
            const long double cr = (last >= 1 ? orbit[1].re : 0.0L) + dcr;
            const long double ci = (last >= 1 ? orbit[1].im : 0.0L) + dci;
            for (std::int32_t k = 0; k < kSmoothExtraSteps; ++k) {
                const long double zr2 = zr * zr;
                const long double zi2 = zi * zi;
                zi = (2.0L * zr) * zi + ci;
                zr = (zr2 - zi2) + cr;
            }
            const long double steps = static_cast<long double>(n) + kSmoothExtraSteps;
            const long double value = steps + 1.0L - std::log2(0.5L * std::log2(zr * zr + zi * zi));
            const auto count = static_cast<IterationCount>(n);
            return {count, std::isfinite(value) ? static_cast<double>(value) : static_cast<double>(count)};
        }
        if (s < dr * dr + di * di) {
            dr = zr;
            di = zi;
            m = 0;
        }
    }
    return inside(iterations_);
}
