// Escape counts of many pixels, two orbits in lockstep. The two orbits are
// independent, so their chains of operations overlap in the floating-point
// unit instead of waiting on each other; each orbit runs exactly the
// operations of escapeCount in its order, so every count is the same bit
// for bit.
#pragma once

#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/PixelCursor.h"

#include <cstdint>

namespace escape_lanes {

// Lockstep steps between two asks whether to go on.
constexpr std::int32_t kBurst = 256;

// The state of one orbit. Kept apart from its pixel so that the compiler
// holds both orbits in floating-point registers.
struct Orbit {
    long double a = 0.0L;
    long double b = 0.0L;
    long double re = 0.0L;
    long double im = 0.0L;
    std::int32_t n = 0;
};

[[gnu::always_inline]] inline Orbit orbitOf(const PixelEscapeCount& counts, const PixelCursor& pixel)
{
    const long double a = counts.xMin + counts.dx * static_cast<long double>(pixel.x);
    const long double b = counts.yMin + counts.dy * static_cast<long double>(pixel.y);
    return Orbit{a, b, a, b, 0};
}

// One step of escapeCount; true once the orbit's count is final.
[[gnu::always_inline]] inline bool step(Orbit& orbit, std::int32_t iterations)
{
    const long double re2 = orbit.re * orbit.re;
    const long double im2 = orbit.im * orbit.im;
    const long double s = re2 + im2;
    if (!(4.0L >= s)) {
        return true;
    }
    orbit.im = (2.0L * orbit.re) * orbit.im + orbit.b;
    orbit.re = (re2 - im2) + orbit.a;
    ++orbit.n;
    return orbit.n >= iterations;
}

// Hands a finished count on and starts the lane's next pixel; false when
// there is none.
template <typename NextFn, typename DoneFn>
[[gnu::always_inline]] inline bool restart(Orbit& orbit, PixelCursor& pixel, const PixelEscapeCount& counts, NextFn& next, DoneFn& done)
{
    done(pixel, static_cast<IterationCount>(orbit.n));
    if (!next(pixel)) {
        return false;
    }
    orbit = orbitOf(counts, pixel);
    return true;
}

} // namespace escape_lanes

// Counts every pixel next(pixel) yields until it returns false and gives
// each count to done(pixel, count), in the order the counts finish.
// keepGoing() is asked every kBurst steps; once it is false the orbits under
// way are dropped and nothing more is counted.
template <typename NextFn, typename DoneFn, typename KeepFn>
void escapeCountsInLockstep(const PixelEscapeCount& counts, NextFn&& next, DoneFn&& done, KeepFn&& keepGoing)
{
    using namespace escape_lanes;
    PixelCursor firstPixel;
    PixelCursor secondPixel;
    bool firstBusy = next(firstPixel);
    bool secondBusy = firstBusy && next(secondPixel);
    Orbit first = firstBusy ? orbitOf(counts, firstPixel) : Orbit{};
    Orbit second = secondBusy ? orbitOf(counts, secondPixel) : Orbit{};
    std::int32_t steps = 0;
    // The hot loop has one branch; restarts and the ask are out of its way.
    while (firstBusy && secondBusy) {
        const bool firstDone = step(first, counts.iterations);
        const bool secondDone = step(second, counts.iterations);
        if (__builtin_expect(firstDone | secondDone | (++steps == kBurst), 0)) {
            if (firstDone) {
                firstBusy = restart(first, firstPixel, counts, next, done);
            }
            if (secondDone) {
                secondBusy = restart(second, secondPixel, counts, next, done);
            }
            if (steps == kBurst) {
                steps = 0;
                if (!keepGoing()) {
                    return;
                }
            }
        }
    }
    // The pixels have run out: the lane still busy finishes alone.
    if (secondBusy) {
        first = second;
        firstPixel = secondPixel;
        firstBusy = true;
    }
    while (firstBusy) {
        if (step(first, counts.iterations)) {
            firstBusy = restart(first, firstPixel, counts, next, done);
        }
        if (++steps == kBurst) {
            steps = 0;
            if (!keepGoing()) {
                return;
            }
        }
    }
}
