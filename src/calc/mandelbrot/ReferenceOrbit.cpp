#include "calc/mandelbrot/ReferenceOrbit.h"

#include <algorithm>

namespace {

// A complex number at one precision.
struct Complex {
    BigFloat re;
    BigFloat im;
    explicit Complex(long precision) : re(precision), im(precision) {}
};

// z ← z² + c, with t1, t2 as scratch.
void square(Complex& z, const Complex& c, BigFloat& t1, BigFloat& t2)
{
    mpfr_sqr(t1.get(), z.re.get(), MPFR_RNDN);
    mpfr_sqr(t2.get(), z.im.get(), MPFR_RNDN);
    mpfr_mul(z.im.get(), z.im.get(), z.re.get(), MPFR_RNDN);
    mpfr_mul_2ui(z.im.get(), z.im.get(), 1, MPFR_RNDN);
    mpfr_add(z.im.get(), z.im.get(), c.im.get(), MPFR_RNDN);
    mpfr_sub(z.re.get(), t1.get(), t2.get(), MPFR_RNDN);
    mpfr_add(z.re.get(), z.re.get(), c.re.get(), MPFR_RNDN);
}

// d ← 2·z·d + 1, with t1, t2 as scratch.
void derive(Complex& d, const Complex& z, BigFloat& t1, BigFloat& t2)
{
    mpfr_mul(t1.get(), z.re.get(), d.re.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), z.im.get(), d.im.get(), MPFR_RNDN);
    mpfr_sub(t1.get(), t1.get(), t2.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), z.re.get(), d.im.get(), MPFR_RNDN);
    mpfr_fma(d.im.get(), z.im.get(), d.re.get(), t2.get(), MPFR_RNDN);
    mpfr_mul_2ui(d.im.get(), d.im.get(), 1, MPFR_RNDN);
    mpfr_mul_2ui(d.re.get(), t1.get(), 1, MPFR_RNDN);
    mpfr_add_ui(d.re.get(), d.re.get(), 1, MPFR_RNDN);
}

// Asks a stop test once every ReferenceOrbit::kStopSteps steps counted,
// however they are spread over calls.
class StopClock {
public:
    explicit StopClock(const StopTest& stop) : stop_(stop) {}

    // Counts a step; true once the stop test said so.
    bool tick()
    {
        if (++steps_ == ReferenceOrbit::kStopSteps) {
            steps_ = 0;
            stopped_ = stopped_ || (stop_ && stop_());
        }
        return stopped_;
    }

private:
    const StopTest& stop_;
    std::size_t steps_ = 0;
    bool stopped_ = false;
};

// One Newton step towards f^p(0) = 0 at c: c ← c − f^p(0) / (d/dc f^p(0));
// the step's larger part in `step`. False when it does not give a number
// or the stop shows.
bool newtonStep(Complex& c, std::size_t period, BigFloat& step, StopClock& clock)
{
    const long precision = c.re.precision();
    Complex z(precision);
    Complex d(precision);
    BigFloat t1(precision);
    BigFloat t2(precision);
    for (std::size_t k = 0; k < period; ++k) {
        if (clock.tick()) {
            return false;
        }
        derive(d, z, t1, t2);
        square(z, c, t1, t2);
    }
    // z / d = z·conj(d) / |d|².
    BigFloat norm(precision);
    mpfr_sqr(norm.get(), d.re.get(), MPFR_RNDN);
    mpfr_fma(norm.get(), d.im.get(), d.im.get(), norm.get(), MPFR_RNDN);
    mpfr_mul(t1.get(), z.re.get(), d.re.get(), MPFR_RNDN);
    mpfr_fma(t1.get(), z.im.get(), d.im.get(), t1.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), z.im.get(), d.re.get(), MPFR_RNDN);
    mpfr_fms(t2.get(), z.re.get(), d.im.get(), t2.get(), MPFR_RNDN);
    mpfr_neg(t2.get(), t2.get(), MPFR_RNDN);
    mpfr_div(t1.get(), t1.get(), norm.get(), MPFR_RNDN);
    mpfr_div(t2.get(), t2.get(), norm.get(), MPFR_RNDN);
    if (!mpfr_number_p(t1.get()) || !mpfr_number_p(t2.get())) {
        return false;
    }
    mpfr_sub(c.re.get(), c.re.get(), t1.get(), MPFR_RNDN);
    mpfr_sub(c.im.get(), c.im.get(), t2.get(), MPFR_RNDN);
    mpfr_abs(t1.get(), t1.get(), MPFR_RNDN);
    mpfr_abs(t2.get(), t2.get(), MPFR_RNDN);
    mpfr_max(step.get(), t1.get(), t2.get(), MPFR_RNDN);
    return true;
}

// (value − from) / step as a long double: a place in pixels.
long double placeOf(const BigFloat& value, const BigFloat& from, const BigFloat& step)
{
    BigFloat p(value.precision());
    mpfr_sub(p.get(), value.get(), from.get(), MPFR_RNDN);
    mpfr_div(p.get(), p.get(), step.get(), MPFR_RNDN);
    return p.toLongDouble();
}

// |Z|² from Z rounded to long double, whose relative error is a few
// 2^-64, decides against 4 outside these bounds.
constexpr long double kSurelyBelowFour = 4.0L - 0x1p-54L;
constexpr long double kSurelyAboveFour = 4.0L + 0x1p-54L;

} // namespace

ReferenceOrbit::ReferenceOrbit(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y, std::size_t limit,
                               const StopTest& stop)
    : ReferenceOrbit(grid, grid.real(x), grid.imaginary(y),
                     std::min(limit, static_cast<std::size_t>(grid.view().iterations)), stop)
{
    column_ = static_cast<long double>(x);
    row_ = static_cast<long double>(y);
}

ReferenceOrbit::ReferenceOrbit(const DeepPixelGrid& grid, const BigFloat& a, const BigFloat& b, std::size_t limit,
                               const StopTest& stop)
{
    const long precision = grid.precision();
    Complex c(precision);
    mpfr_set(c.re.get(), a.get(), MPFR_RNDN);
    mpfr_set(c.im.get(), b.get(), MPFR_RNDN);
    Complex z = c;
    BigFloat re2(precision);
    BigFloat im2(precision);
    BigFloat s(precision);
    // Room for a long orbit at once, the rest as it grows.
    points_.reserve(std::min<std::size_t>(limit + 1, std::size_t{1} << 16));
    points_.push_back(Point{});
    for (;;) {
        const Point p{z.re.toLongDouble(), z.im.toLongDouble()};
        points_.push_back(p);
        mpfr_sqr(re2.get(), z.re.get(), MPFR_RNDN);
        mpfr_sqr(im2.get(), z.im.get(), MPFR_RNDN);
        const long double near = p.re * p.re + p.im * p.im;
        bool escapes = near > kSurelyAboveFour;
        if (!escapes && !(near < kSurelyBelowFour)) {
            mpfr_add(s.get(), re2.get(), im2.get(), MPFR_RNDN);
            escapes = mpfr_cmp_ui(s.get(), 4) > 0;
        }
        if (escapes) {
            end_ = OrbitEnd::Escaped;
            return;
        }
        if (points_.size() > limit) {
            return;
        }
        if (points_.size() % kStopSteps == 0 && stop && stop()) {
            end_ = OrbitEnd::Stopped;
            return;
        }
        // z ← z² + c with the squares at hand.
        mpfr_mul(z.im.get(), z.im.get(), z.re.get(), MPFR_RNDN);
        mpfr_mul_2ui(z.im.get(), z.im.get(), 1, MPFR_RNDN);
        mpfr_add(z.im.get(), z.im.get(), c.im.get(), MPFR_RNDN);
        mpfr_sub(z.re.get(), re2.get(), im2.get(), MPFR_RNDN);
        mpfr_add(z.re.get(), z.re.get(), c.re.get(), MPFR_RNDN);
    }
}

std::optional<ReferenceOrbit> ReferenceOrbit::ofNucleus(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y,
                                                        std::size_t period, const StopTest& stop)
{
    const long precision = grid.precision();
    Complex c(precision);
    c.re = grid.real(x);
    c.im = grid.imaginary(y);
    // Settled once a step is below a millionth of the finer spacing.
    const BigFloat& origin = grid.xMin();
    const BigFloat& bottom = grid.yMin();
    const BigFloat& dx = grid.exactDx();
    const BigFloat& dy = grid.exactDy();
    BigFloat tolerance(precision);
    mpfr_min(tolerance.get(), dx.get(), dy.get(), MPFR_RNDN);
    mpfr_div_ui(tolerance.get(), tolerance.get(), 1000000, MPFR_RNDN);
    BigFloat step(precision);
    bool settled = false;
    StopClock clock(stop);
    for (std::int32_t k = 0; k < kNewtonSteps && !settled; ++k) {
        if (!newtonStep(c, period, step, clock)) {
            return std::nullopt;
        }
        settled = mpfr_cmp(step.get(), tolerance.get()) < 0;
    }
    const DeepViewport& view = grid.view();
    const long double column = placeOf(c.re, origin, dx);
    const long double row = placeOf(c.im, bottom, dy);
    if (!settled || !(column >= 0.0L && column <= view.width - 1 && row >= 0.0L && row <= view.height - 1)) {
        return std::nullopt;
    }
    ReferenceOrbit orbit(grid, c.re, c.im, period, stop);
    if (orbit.end_ != OrbitEnd::Limit || orbit.length() != period) {
        return std::nullopt;
    }
    orbit.points_.back() = Point{};
    orbit.end_ = OrbitEnd::Period;
    orbit.column_ = column;
    orbit.row_ = row;
    return orbit;
}
