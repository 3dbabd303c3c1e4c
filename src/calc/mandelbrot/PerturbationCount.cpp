#include "calc/mandelbrot/PerturbationCount.h"

#include <utility>

std::optional<PerturbationCount> PerturbationCount::of(const DeepViewport& view)
{
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(view);
    if (!grid) {
        return std::nullopt;
    }
    PerturbationCount counts(*grid, std::make_shared<ReferenceOrbit>(*grid, view.width / 2, view.height / 2));
    for (std::int32_t round = 0; round < kReferenceRounds && counts.reference().escaped(); ++round) {
        ReferenceOrbit probe = longestProbe(*grid, counts);
        if (probe.length() <= counts.reference().length()) {
            break;
        }
        counts.reference_ = std::make_shared<ReferenceOrbit>(std::move(probe));
    }
    return counts;
}

PerturbationCount::PerturbationCount(const DeepPixelGrid& grid, std::shared_ptr<const ReferenceOrbit> reference)
    : reference_(std::move(reference)), dx_(grid.dx()), dy_(grid.dy()), iterations_(grid.view().iterations)
{
}

ReferenceOrbit PerturbationCount::longestProbe(const DeepPixelGrid& grid, const PerturbationCount& counts)
{
    const DeepViewport& view = grid.view();
    std::int32_t bestX = counts.reference().x();
    std::int32_t bestY = counts.reference().y();
    IterationCount best = 0;
    for (std::int32_t i = 0; i < kProbeSide; ++i) {
        for (std::int32_t j = 0; j < kProbeSide; ++j) {
            // Probes in the middle of kProbeSide equal parts of each side.
            const std::int32_t x =
                static_cast<std::int32_t>((2 * i + 1) * static_cast<std::int64_t>(view.width) / (2 * kProbeSide));
            const std::int32_t y =
                static_cast<std::int32_t>((2 * j + 1) * static_cast<std::int64_t>(view.height) / (2 * kProbeSide));
            const IterationCount n = counts(x, y);
            if (n > best) {
                best = n;
                bestX = x;
                bestY = y;
            }
        }
    }
    return ReferenceOrbit(grid, bestX, bestY);
}

IterationCount PerturbationCount::operator()(std::int32_t x, std::int32_t y) const
{
    const std::vector<ReferenceOrbit::Point>& orbit = reference_->points();
    const std::size_t last = orbit.size() - 1;
    // c − C: whole multiples of the spacings, as both lie on the grid.
    const long double dcr = static_cast<long double>(x - reference_->x()) * dx_;
    const long double dci = static_cast<long double>(y - reference_->y()) * dy_;
    long double dr = 0.0L;
    long double di = 0.0L;
    std::size_t m = 0;
    std::int32_t n = 0;
    for (;;) {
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
        const long double zr = orbit[m].re + dr;
        const long double zi = orbit[m].im + di;
        const long double s = zr * zr + zi * zi;
        if (!(4.0L >= s)) {
            return static_cast<IterationCount>(n);
        }
        if (s < dr * dr + di * di) {
            dr = zr;
            di = zi;
            m = 0;
        }
        ++n;
        if (n >= iterations_) {
            return static_cast<IterationCount>(n);
        }
    }
}
