#include "calc/mandelbrot/SmoothPerturbation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Scaled offsets are brought back by 2^kRescaleBits once they pass it.
constexpr long kRescaleBits = 4096;

ContinuousEscape inside(std::int32_t iterations)
{
    return {static_cast<IterationCount>(iterations), static_cast<double>(iterations)};
}

} // namespace

std::optional<SmoothPerturbation> SmoothPerturbation::of(const DeepViewport& view, const StopTest& stop)
{
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(view);
    if (!grid)
        return std::nullopt;
    std::optional<PerturbationCount> counts = PerturbationCount::of(view, Skipping::On, stop);
    if (!counts)
        return std::nullopt;
    return SmoothPerturbation(std::move(*counts), *grid);
}

SmoothPerturbation::SmoothPerturbation(PerturbationCount counts, const DeepPixelGrid& grid)
    : counts_(std::move(counts)), dx_(grid.dx()), dy_(grid.dy()), scale_(grid.scale()), dxScaled_(grid.dxScaled()),
      dyScaled_(grid.dyScaled()), iterations_(grid.view().iterations)
{
}

ContinuousEscape SmoothPerturbation::operator()(std::int32_t x, std::int32_t y) const
{
    if (static_cast<std::int64_t>(counts_(x, y)) >= iterations_)
        return inside(iterations_);
    const ReferenceOrbit& reference = counts_.reference();
    const long double ox = static_cast<long double>(x) - reference.column();
    const long double oy = static_cast<long double>(y) - reference.row();
    Offset d;
    if (scale_ != 0 && !growScaled(d, ox * dxScaled_, oy * dyScaled_))
        return inside(iterations_);
    return escapeFrom(d, ox * dx_, oy * dy_);
}

// As the perturbation count grows a scaled offset, without its skips: δ's
// square is far below its last bit against 2Z·δ, so the steps are linear.
bool SmoothPerturbation::growScaled(Offset& d, long double vr, long double vi) const
{
    const ReferenceOrbit& reference = counts_.reference();
    const std::vector<ReferenceOrbit::Point>& orbit = reference.points();
    const std::size_t last = orbit.size() - 1;
    long e = scale_;
    long double ur = 0.0L;
    long double ui = 0.0L;
    const auto reach = [&e] {
        const long exponent = e + PerturbationCount::kScaledDeltaExponent;
        return exponent > 16000 ? HUGE_VALL : std::ldexp(1.0L, static_cast<int>(exponent));
    };
    long double leave = reach();
    const bool repeats = reference.end() == OrbitEnd::Period;
    const std::size_t end = repeats ? last + 1 : last;
    while (std::max(std::fabs(ur), std::fabs(ui)) < leave) {
        if (repeats && d.m == last)
            d.m = 0;
        if (d.m + 1 >= end)
            break;
        const ReferenceOrbit::Point& z = orbit[d.m];
        const long double nr = 2.0L * (z.re * ur - z.im * ui) + vr;
        ui = 2.0L * (z.re * ui + z.im * ur) + vi;
        ur = nr;
        ++d.m;
        if (++d.n >= iterations_)
            return false;
        if (std::max(std::fabs(ur), std::fabs(ui)) >= std::ldexp(1.0L, kRescaleBits)) {
            ur = std::ldexp(ur, -kRescaleBits);
            ui = std::ldexp(ui, -kRescaleBits);
            vr = std::ldexp(vr, -kRescaleBits);
            vi = std::ldexp(vi, -kRescaleBits);
            e -= kRescaleBits;
            leave = reach();
        }
    }
    d.re = std::ldexp(ur, static_cast<int>(-e));
    d.im = std::ldexp(ui, static_cast<int>(-e));
    return true;
}

// Step by step as the perturbation count's full step: at the reference's
// end, or where the pixel's orbit comes closer to zero than its offset,
// the offset becomes the orbit and the reference starts again. Past the
// escape z is far from the reference, so the extra steps take z² + c in
// long double, c = C + (c − C).
ContinuousEscape SmoothPerturbation::escapeFrom(Offset d, long double dcr, long double dci) const
{
    const std::vector<ReferenceOrbit::Point>& orbit = counts_.reference().points();
    const std::size_t last = orbit.size() - 1;
    long double dr = d.re;
    long double di = d.im;
    std::size_t m = d.m;
    for (std::int64_t n = d.n; n < iterations_; ++n) {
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
