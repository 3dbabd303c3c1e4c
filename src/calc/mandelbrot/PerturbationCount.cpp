#include "calc/mandelbrot/PerturbationCount.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Scaled offsets are brought back by 2^kRescaleBits once they pass it, so
// that neither they nor a block's A·u leave the long double range.
constexpr long kRescaleBits = 4096;

long double largerPart(long double re, long double im)
{
    return std::max(std::fabs(re), std::fabs(im));
}

// The largest |c − C| of the view's pixels against the reference.
long double largestOffset(const DeepPixelGrid& grid, const ReferenceOrbit& reference)
{
    const DeepViewport& view = grid.view();
    const auto far = [](long double p, std::int32_t side) {
        return std::max(p, static_cast<long double>(side - 1) - p);
    };
    return std::hypot(far(reference.column(), view.width) * grid.dx(), far(reference.row(), view.height) * grid.dy());
}

bool stopShows(const StopTest& stop)
{
    return stop && stop();
}

std::int32_t nearestPixel(long double place)
{
    return static_cast<std::int32_t>(std::lround(place));
}

// Steps k at which |Z_k| comes to zero closer than half as near as ever
// before: where an orbit that stays in the set comes back near zero, its
// island's period.
std::vector<std::size_t> closeReturns(const ReferenceOrbit& reference)
{
    std::vector<std::size_t> returns;
    long double closest = 4.0L;
    const std::vector<ReferenceOrbit::Point>& z = reference.points();
    for (std::size_t k = 1; k < z.size(); ++k) {
        const long double r = z[k].re * z[k].re + z[k].im * z[k].im;
        if (r < 0.25L * closest) {
            closest = r;
            returns.push_back(k);
        }
    }
    return returns;
}

// The nucleus whose island holds the reference: Newton's method for the
// periods of its close returns, shortest first, within a budget of steps
// of a few times the reference's length.
std::optional<ReferenceOrbit> nucleusFor(const DeepPixelGrid& grid, const ReferenceOrbit& reference,
                                         const StopTest& stop)
{
    const std::int32_t x = nearestPixel(reference.column());
    const std::int32_t y = nearestPixel(reference.row());
    std::size_t budget = PerturbationCount::kNucleusBudget * reference.length();
    for (const std::size_t period : closeReturns(reference)) {
        const std::size_t cost = period * ReferenceOrbit::kNewtonSteps;
        if (cost > budget) {
            break;
        }
        budget -= cost;
        if (std::optional<ReferenceOrbit> nucleus = ReferenceOrbit::ofNucleus(grid, x, y, period, stop)) {
            return nucleus;
        }
        if (stopShows(stop)) {
            break;
        }
    }
    return std::nullopt;
}

// log2 of the largest distance from the centre pixel's point to another
// pixel's.
double log2Reach(const DeepPixelGrid& grid)
{
    const DeepViewport& view = grid.view();
    const auto log2Of = [](const BigFloat& x) {
        long e = 0;
        const double mantissa = mpfr_get_d_2exp(&e, x.get(), MPFR_RNDN);
        return std::log2(std::fabs(mantissa)) + static_cast<double>(e);
    };
    const double spacing = std::max(log2Of(grid.exactDx()), log2Of(grid.exactDy()));
    return spacing + std::log2(std::hypot(view.width / 2 + 1.0, view.height / 2 + 1.0));
}

// The close returns k ≥ `from` of an orbit where Newton's method for a
// nucleus of period k, whose first step goes by Z_k / D_k (D_k = dZ_k/dC),
// stays within `reach` (log2) of the orbit's point: where, to first order,
// the orbits of the view's points meet zero at step k. D is kept as a long
// double times 2^scale, as it outgrows the long double range in deep views.
std::vector<std::size_t> periodsInReach(const ReferenceOrbit& orbit, double reach, std::size_t from)
{
    constexpr int kRescale = 4096;
    std::vector<std::size_t> periods;
    const std::vector<ReferenceOrbit::Point>& z = orbit.points();
    long double dr = 0.0L;
    long double di = 0.0L;
    long scale = 0;
    long double closest = 4.0L;
    for (std::size_t k = 0; k + 1 < z.size(); ++k) {
        // D_{k+1} = 2·Z_k·D_k + 1.
        const long double one = scale > 16000 ? 0.0L : std::ldexp(1.0L, static_cast<int>(-scale));
        const long double nr = 2.0L * (z[k].re * dr - z[k].im * di) + one;
        di = 2.0L * (z[k].re * di + z[k].im * dr);
        dr = nr;
        if (largerPart(dr, di) > std::ldexp(1.0L, kRescale)) {
            dr = std::ldexp(dr, -kRescale);
            di = std::ldexp(di, -kRescale);
            scale += kRescale;
        }
        const ReferenceOrbit::Point& next = z[k + 1];
        const long double r = next.re * next.re + next.im * next.im;
        if (!(r < 0.25L * closest)) {
            continue;
        }
        closest = r;
        const double log2Z = 0.5 * static_cast<double>(std::log2(r));
        const double log2D = static_cast<double>(std::log2(std::hypot(dr, di))) + static_cast<double>(scale);
        if (k + 1 >= from && log2Z - log2D < reach) {
            periods.push_back(k + 1);
        }
    }
    return periods;
}

// The centre pixel's orbit over the first `steps` steps, and the nucleus in
// the view that Newton's method finds from the centre for a period in
// reach along it, if any; the orbit grows fourfold from kFirstSearchSteps
// until one is found, so that an island of short period costs little more
// than its period's steps. Newton's method may spend kNucleusBudget times
// `steps` steps in all. Empty when the stop shows.
struct CentreSearch {
    std::optional<ReferenceOrbit> centre;
    std::optional<ReferenceOrbit> nucleus;
};
constexpr std::size_t kFirstSearchSteps = 256;

std::optional<CentreSearch> searchFromTheCentre(const DeepPixelGrid& grid, std::size_t steps, const StopTest& stop)
{
    const DeepViewport& view = grid.view();
    const double reach = log2Reach(grid);
    CentreSearch found;
    std::size_t tried = 1;
    std::size_t spent = 0;
    for (std::size_t length = std::min(kFirstSearchSteps, steps);; length = std::min(4 * length, steps)) {
        found.centre.emplace(grid, view.width / 2, view.height / 2, length, stop);
        if (found.centre->stopped()) {
            return std::nullopt;
        }
        for (const std::size_t period : periodsInReach(*found.centre, reach, tried)) {
            tried = period + 1;
            spent += period * ReferenceOrbit::kNewtonSteps;
            if (spent > PerturbationCount::kNucleusBudget * steps) {
                break;
            }
            found.nucleus = ReferenceOrbit::ofNucleus(grid, view.width / 2, view.height / 2, period, stop);
            if (stopShows(stop)) {
                return std::nullopt;
            }
            if (found.nucleus) {
                return found;
            }
        }
        // Done once the orbit escaped, met the view's limit or has all the
        // steps.
        if (found.centre->end() != OrbitEnd::Limit || found.centre->length() < length || length == steps) {
            return found;
        }
    }
}

// Brent's test for an offset that comes back, bit for bit, to a value it
// had at the reference's start before: its steps from there are the same
// again, so it goes round that cycle to the limit without escaping.
class RepeatWatch {
public:
    // Whether (re, im) is the value kept; keeps it after 1, 2, 4, … values.
    bool seen(long double re, long double im)
    {
        if (re == re_ && im == im_) {
            return true;
        }
        if (++since_ == span_) {
            re_ = re;
            im_ = im;
            since_ = 0;
            span_ *= 2;
        }
        return false;
    }

private:
    long double re_ = NAN;
    long double im_ = NAN;
    std::uint64_t since_ = 0;
    std::uint64_t span_ = 1;
};

} // namespace

std::optional<PerturbationCount> PerturbationCount::of(const DeepViewport& view, Skipping skipping,
                                                       const StopTest& stop)
{
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(view);
    if (!grid) {
        return std::nullopt;
    }
    // A centre that stays for the first steps may lie in an island, whose
    // nucleus then serves without the orbit to the limit.
    std::optional<CentreSearch> search = searchFromTheCentre(*grid, kNucleusSearchSteps, stop);
    if (!search) {
        return std::nullopt;
    }
    if (!search->nucleus && search->centre->end() == OrbitEnd::Limit) {
        search->nucleus = nucleusFor(*grid, *search->centre, stop);
    }
    if (search->nucleus) {
        PerturbationCount counts(*grid, std::make_shared<ReferenceOrbit>(std::move(*search->nucleus)));
        counts.addSkips(*grid, skipping);
        return counts;
    }
    // The centre's orbit to the limit, unless the search's already is.
    const ReferenceOrbit& searched = *search->centre;
    const bool whole = searched.escaped() || searched.length() == static_cast<std::size_t>(view.iterations);
    // An orbit to the limit from the search had its nucleus sought already.
    const bool sought = whole && !searched.escaped();
    PerturbationCount counts(*grid,
                             whole ? std::make_shared<ReferenceOrbit>(std::move(*search->centre))
                                   : std::make_shared<ReferenceOrbit>(*grid, view.width / 2, view.height / 2,
                                                                      std::numeric_limits<std::size_t>::max(), stop));
    search.reset();
    if (counts.reference().stopped()) {
        return std::nullopt;
    }
    for (std::int32_t round = 0; round < kReferenceRounds && counts.reference().escaped(); ++round) {
        std::optional<ReferenceOrbit> probe = longestProbe(*grid, counts, stop);
        if (!probe || probe->length() <= counts.reference().length()) {
            break;
        }
        counts.reference_ = std::make_shared<ReferenceOrbit>(std::move(*probe));
    }
    if (counts.reference().end() == OrbitEnd::Limit && !sought) {
        if (std::optional<ReferenceOrbit> nucleus = nucleusFor(*grid, counts.reference(), stop)) {
            counts.reference_ = std::make_shared<ReferenceOrbit>(std::move(*nucleus));
        }
    }
    if (stopShows(stop)) {
        return std::nullopt;
    }
    counts.addSkips(*grid, skipping);
    return counts;
}

void PerturbationCount::addSkips(const DeepPixelGrid& grid, Skipping skipping)
{
    if (skipping == Skipping::On) {
        skips_ = std::make_shared<BilinearSkips>(reference(), largestOffset(grid, reference()));
    }
}

PerturbationCount::PerturbationCount(const DeepPixelGrid& grid, std::shared_ptr<const ReferenceOrbit> reference)
    : reference_(std::move(reference)), dx_(grid.dx()), dy_(grid.dy()), scale_(grid.scale()),
      dxScaled_(grid.dxScaled()), dyScaled_(grid.dyScaled()), iterations_(grid.view().iterations)
{
}

std::optional<ReferenceOrbit> PerturbationCount::longestProbe(const DeepPixelGrid& grid,
                                                              const PerturbationCount& counts, const StopTest& stop)
{
    const DeepViewport& view = grid.view();
    std::int32_t bestX = nearestPixel(counts.reference().column());
    std::int32_t bestY = nearestPixel(counts.reference().row());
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
        if (stopShows(stop)) {
            return std::nullopt;
        }
    }
    ReferenceOrbit probe(grid, bestX, bestY, std::numeric_limits<std::size_t>::max(), stop);
    if (probe.stopped()) {
        return std::nullopt;
    }
    return probe;
}

IterationCount PerturbationCount::operator()(std::int32_t x, std::int32_t y) const
{
    const std::optional<Start> begun = start(x, y, Skipping::On);
    if (!begun) {
        return static_cast<IterationCount>(iterations_);
    }
    return finish(begun->delta, begun->dcr, begun->dci);
}

std::optional<PerturbationCount::Start> PerturbationCount::start(std::int32_t x, std::int32_t y,
                                                                 Skipping skipping) const
{
    // c − C in spacings: whole multiples for a reference pixel.
    const long double ox = static_cast<long double>(x) - reference_->column();
    const long double oy = static_cast<long double>(y) - reference_->row();
    Start begun{.delta = {}, .dcr = ox * dx_, .dci = oy * dy_};
    const BilinearSkips* skips = skipping == Skipping::On ? skips_.get() : nullptr;
    if (scale_ != 0 && !growScaled(begun.delta, ox * dxScaled_, oy * dyScaled_, skips)) {
        return std::nullopt;
    }
    return begun;
}

bool PerturbationCount::growScaled(Delta& d, long double vr, long double vi, const BilinearSkips* skips) const
{
    const std::vector<ReferenceOrbit::Point>& orbit = reference_->points();
    const std::size_t last = orbit.size() - 1;
    // δ = (ur, ui)·2^-e; leaves once δ ≥ 2^kScaledDeltaExponent.
    long e = scale_;
    long double ur = 0.0L;
    long double ui = 0.0L;
    const auto reach = [&e] {
        return e + kScaledDeltaExponent > 16000 ? HUGE_VALL
                                                : std::ldexp(1.0L, static_cast<int>(e + kScaledDeltaExponent));
    };
    long double leave = reach();
    // δ's square is below a long double's last bit against 2Z·δ, so steps
    // are linear; they never meet the escape radius nor zero before the
    // orbit's last point, where the full step takes over. A reference that
    // repeats starts again at its end instead, where Z is zero: the next
    // step gives δ² + d, in which δ² is lost.
    const bool repeats = reference_->end() == OrbitEnd::Period;
    const std::size_t end = repeats ? last + 1 : last;
    while (largerPart(ur, ui) < leave) {
        if (repeats && d.m == last) {
            d.m = 0;
        }
        if (d.m + 1 >= end) {
            break;
        }
        const ReferenceOrbit::Point& z = orbit[d.m];
        const auto skipped = [&](const Skip& skip) {
            const std::int64_t steps = skip.steps;
            const long double nr = (skip.ar * ur - skip.ai * ui) + (skip.br * vr - skip.bi * vi);
            const long double ni = (skip.ar * ui + skip.ai * ur) + (skip.br * vi + skip.bi * vr);
            if (skip.radius2 <= 0.0L || d.m + static_cast<std::size_t>(steps) >= end || !std::isfinite(nr) ||
                !std::isfinite(ni)) {
                return false;
            }
            ur = nr;
            ui = ni;
            d.m += static_cast<std::size_t>(steps);
            d.n += steps;
            return true;
        };
        if (!skips || d.m == 0 || !skips->tryEach(d.m, iterations_ - d.n, skipped)) {
            const long double nr = 2.0L * (z.re * ur - z.im * ui) + vr;
            ui = 2.0L * (z.re * ui + z.im * ur) + vi;
            ur = nr;
            ++d.m;
            ++d.n;
        }
        if (d.n >= iterations_) {
            return false;
        }
        if (largerPart(ur, ui) >= std::ldexp(1.0L, kRescaleBits)) {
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

[[gnu::always_inline]] inline std::optional<IterationCount>
PerturbationCount::skipBlock(Delta& d, const Skip& skip, long double dcr, long double dci) const
{
    const long double nr = (skip.ar * d.re - skip.ai * d.im) + (skip.br * dcr - skip.bi * dci);
    d.im = (skip.ar * d.im + skip.ai * d.re) + (skip.br * dci + skip.bi * dcr);
    d.re = nr;
    d.m += static_cast<std::size_t>(skip.steps);
    d.n += skip.steps;
    const ReferenceOrbit::Point& z = reference_->points()[d.m];
    const long double zr = z.re + d.re;
    const long double zi = z.im + d.im;
    const long double s = zr * zr + zi * zi;
    if (!(4.0L >= s)) {
        return static_cast<IterationCount>(d.n - 1);
    }
    if (s < d.re * d.re + d.im * d.im) {
        d.re = zr;
        d.im = zi;
        d.m = 0;
    }
    if (d.n >= iterations_) {
        return static_cast<IterationCount>(d.n);
    }
    return std::nullopt;
}

[[gnu::always_inline]] inline std::optional<IterationCount> PerturbationCount::stepRun(Delta& d, long double dcr,
                                                                                       long double dci) const
{
    const ReferenceOrbit::Point* const orbit = reference_->points().data();
    const std::size_t last = reference_->points().size() - 1;
    std::size_t run = last - d.m;
    if (skips_) {
        run = std::min(run, BilinearSkips::stepsToNextStart(d.m));
    }
    run = std::min(run, static_cast<std::size_t>(iterations_ - d.n));
    const ReferenceOrbit::Point* const first = orbit + d.m;
    const ReferenceOrbit::Point* const end = first + run;
    const ReferenceOrbit::Point* z = first;
    long double dr = d.re;
    long double di = d.im;
    bool rebased = false;
    while (z != end) {
        // δ ← (2Z + δ)·δ + d, the terms summed so that the chain from δ to
        // δ is one addition, one multiplication and one addition.
        const long double tr = 2.0L * z->re + dr;
        const long double ti = 2.0L * z->im + di;
        const long double nr = tr * dr + (dcr - ti * di);
        di = tr * di + (ti * dr + dci);
        dr = nr;
        ++z;
        const long double zr = z->re + dr;
        const long double zi = z->im + di;
        const long double s = zr * zr + zi * zi;
        if (!(4.0L >= s)) {
            return static_cast<IterationCount>(d.n + (z - first) - 1);
        }
        if (s < dr * dr + di * di) {
            dr = zr;
            di = zi;
            rebased = true;
            break;
        }
    }
    const auto taken = static_cast<std::size_t>(z - first);
    d.re = dr;
    d.im = di;
    d.n += static_cast<std::int64_t>(taken);
    d.m = rebased ? 0 : d.m + taken;
    if (d.n >= iterations_) {
        return static_cast<IterationCount>(d.n);
    }
    return std::nullopt;
}

IterationCount PerturbationCount::finish(Delta d, long double dcr, long double dci) const
{
    const std::vector<ReferenceOrbit::Point>& orbit = reference_->points();
    const std::size_t last = orbit.size() - 1;
    const bool repeats = reference_->end() == OrbitEnd::Period;
    RepeatWatch watch;
    for (;;) {
        if (d.m == last) {
            d.re += orbit[last].re;
            d.im += orbit[last].im;
            d.m = 0;
            if (repeats && watch.seen(d.re, d.im)) {
                return static_cast<IterationCount>(iterations_);
            }
        }
        const Skip* skip = skips_ && BilinearSkips::mayBeginAt(d.m)
            ? skips_->find(d.m, d.re * d.re + d.im * d.im, iterations_ - d.n)
            : nullptr;
        const std::optional<IterationCount> count = skip ? skipBlock(d, *skip, dcr, dci) : stepRun(d, dcr, dci);
        if (count) {
            return *count;
        }
    }
}
