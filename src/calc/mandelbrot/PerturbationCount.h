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
//
// An offset that comes back, bit for bit, to a value it had at the start of
// a reference that repeats goes round that cycle for ever: its count is the
// limit (Brent's cycle test, at the reference's starts alone).
//
// While the offset is small enough, runs of steps are skipped at once by
// the linear blocks of BilinearSkips. In a view whose spacing lies below
// 2^DeepPixelGrid::kScaledSpacingExponent, where a long double no longer
// holds the offsets to its full mantissa, they are kept as a long double
// times 2^-e with an integer e of their own until they reach
// 2^kScaledDeltaExponent; such offsets are far too small for their square
// to count, so they grow by the linear step (and blocks) alone.
#pragma once

#include "calc/mandelbrot/BilinearSkips.h"
#include "calc/mandelbrot/DeepPixelGrid.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/ReferenceOrbit.h"

#include <cstdint>
#include <memory>
#include <optional>

enum class Skipping { Off, On };

class PerturbationCount {
public:
    // Pixels on a side of the grid that the choice of the reference tries.
    static constexpr std::int32_t kProbeSide = 12;
    // Times a longer lasting probe replaces the reference at most.
    static constexpr std::int32_t kReferenceRounds = 4;
    // Newton steps the search for a nucleus may spend, in lengths of the
    // orbit whose close returns it tries.
    static constexpr std::size_t kNucleusBudget = 4;
    // Steps of the centre's orbit tried for a nucleus before any orbit to
    // the limit.
    static constexpr std::size_t kNucleusSearchSteps = std::size_t{1} << 14;
    // Offsets below 2^kScaledDeltaExponent carry an exponent of their own.
    static constexpr long kScaledDeltaExponent = -15000;

    // The counting of a view's pixels; empty when the view's texts are not
    // numbers in order. The reference is the picture's centre pixel; while
    // it escapes, the probe that lasts longest against it, if that one
    // lasts longer, replaces it. A reference that lasts to the limit (or the
    // centre, for the first kNucleusSearchSteps steps) lies in an island of
    // the set, whose nucleus in the view, when Newton's method finds it,
    // becomes the reference: its orbit of one period serves every pixel,
    // however long they last. The centre's orbit is first tried for such a
    // nucleus at the steps where its orbit, to first order, carries points
    // of the view through zero. Empty too once `stop` says so, which the
    // orbits and Newton's method ask every ReferenceOrbit::kStopSteps
    // steps. Throws std::bad_alloc when the orbit or its tables do not fit
    // in memory.
    static std::optional<PerturbationCount> of(const DeepViewport& view, Skipping skipping = Skipping::On,
                                               const StopTest& stop = {});

    // The count of pixel (x, y) with the meaning of escapeCount: steps
    // before |z|² > 4 from z = c, at most the limit. Safe from several
    // threads at once.
    IterationCount operator()(std::int32_t x, std::int32_t y) const;

    const ReferenceOrbit& reference() const { return *reference_; }

    // A pixel's offset δ_m from the reference after n steps.
    struct Delta {
        long double re = 0.0L;
        long double im = 0.0L;
        std::size_t m = 0;
        std::int64_t n = 0;
    };

    // A pixel's c − C = (dcr, dci) and its offset where the full step
    // takes over.
    struct Start {
        Delta delta;
        long double dcr = 0.0L;
        long double dci = 0.0L;
    };

    // Pixel (x, y)'s start: at the reference's start, or in a view of
    // scaled offsets once its offset reaches the long double range, grown
    // there with the skip tables when `skipping` asks for them and they
    // were made. Empty when the limit comes first.
    std::optional<Start> start(std::int32_t x, std::int32_t y, Skipping skipping) const;

private:
    PerturbationCount(const DeepPixelGrid& grid, std::shared_ptr<const ReferenceOrbit> reference);

    // The skip tables along the reference, unless skipping is off.
    void addSkips(const DeepPixelGrid& grid, Skipping skipping);

    // The orbit of the probe pixel that lasts longest against the present
    // reference; empty when the stop shows.
    static std::optional<ReferenceOrbit> longestProbe(const DeepPixelGrid& grid, const PerturbationCount& counts,
                                                      const StopTest& stop);

    // Grows an offset below the long double range, with c − C = (vr, vi)·
    // 2^-scale_, until it reaches it, with the blocks of `skips` unless it
    // is null; false when the limit comes first.
    bool growScaled(Delta& d, long double vr, long double vi, const BilinearSkips* skips) const;
    // The count from offset d on, with c − C = (dcr, dci).
    IterationCount finish(Delta d, long double dcr, long double dci) const;
    // The block's steps at once, then the escape and rebase tests; the
    // count once it is final.
    std::optional<IterationCount> skipBlock(Delta& d, const Skip& skip, long double dcr, long double dci) const;
    // Single steps up to the next place a block may begin, the reference's
    // end or the limit, whichever comes first, only the escape and the
    // return to the reference's start ending them early; the count once it
    // is final.
    std::optional<IterationCount> stepRun(Delta& d, long double dcr, long double dci) const;

    std::shared_ptr<const ReferenceOrbit> reference_;
    std::shared_ptr<const BilinearSkips> skips_;
    long double dx_;
    long double dy_;
    long scale_;
    long double dxScaled_;
    long double dyScaled_;
    std::int32_t iterations_;
};
