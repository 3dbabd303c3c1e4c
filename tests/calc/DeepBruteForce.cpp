/*
 * Computes Mandelbrot escape counts by plain iteration in MPFR and builds the deep views to run it
 * on. A view holds its bounds as decimal text; the pixel walk parses them, derives each pixel's c
 * and hands it to a callback, which stores the count in that pixel's own cell. Threads share only
 * the view and the result vector and take interleaved rows. The precision is derived from the
 * view's width text, and the same figure should serve for reading the centre and for counting.
 */
#include "DeepBruteForce.h"

#include <cmath>
#include <set>
#include <thread>

namespace {

// mpfr_get_str returns bare digits and an exponent e, the value being 0.digits times ten to the e.
// At three digits, -0.75 comes back as "-750" with e = 0 and is written "-0.750e0".
std::string written(mpfr_srcptr x, long digits)
{
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(digits), x, MPFR_RNDN);
    std::string d(s);
    mpfr_free_str(s);
    std::string sign;
    // The minus sign sits among the digits, so it has to come off before "0." is put in front.
    if (d.front() == '-') {
        sign = "-";
        d.erase(0, 1);
    }
    return sign + "0." + d + "e" + std::to_string(e);
}

// The count of c = a + ib at `precision` bits.
IterationCount bruteForceCount(mpfr_srcptr a, mpfr_srcptr b, std::int32_t iterations, long precision)
{
    Mpfr re(precision), im(precision), re2(precision), im2(precision), s(precision);
    mpfr_set(re.v, a, MPFR_RNDN);
    mpfr_set(im.v, b, MPFR_RNDN);
    std::int32_t n = 0;
    for (;;) {
        mpfr_sqr(re2.v, re.v, MPFR_RNDN);
        mpfr_sqr(im2.v, im.v, MPFR_RNDN);
        mpfr_add(s.v, re2.v, im2.v, MPFR_RNDN);
        // Tested before the step, and strictly: c = 3 gives 0, while c = 2 passes at exactly 4,
        // steps to 6 and gives 1.
        if (mpfr_cmp_ui(s.v, 4) > 0) {
            break;
        }
        // The imaginary part goes first because it needs the old re; the new re is built from the
        // squares already taken.
        mpfr_mul(im.v, re.v, im.v, MPFR_RNDN);
        mpfr_mul_2ui(im.v, im.v, 1, MPFR_RNDN);
        mpfr_add(im.v, im.v, b, MPFR_RNDN);
        mpfr_sub(re.v, re2.v, im2.v, MPFR_RNDN);
        mpfr_add(re.v, re.v, a, MPFR_RNDN);
        // Reaching the limit ends the loop without testing the last z, so a count equal to the
        // limit means no escape was seen.
        if (++n >= iterations) {
            break;
        }
    }
    return static_cast<IterationCount>(n);
}

} // namespace

void forEachPixel(const DeepViewport& view, long precision, const PixelVisit& visit, std::int32_t first,
                  std::int32_t step)
{
    Mpfr xMin(precision), xMax(precision), yMin(precision), yMax(precision), dx(precision), dy(precision);
    mpfr_set_str(xMin.v, view.xMin.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(xMax.v, view.xMax.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(yMin.v, view.yMin.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(yMax.v, view.yMax.c_str(), 10, MPFR_RNDN);
    mpfr_sub(dx.v, xMax.v, xMin.v, MPFR_RNDN);
    // Pixels sit on both bounds, so the view needs at least two columns and two rows.
    mpfr_div_si(dx.v, dx.v, view.width - 1, MPFR_RNDN);
    mpfr_sub(dy.v, yMax.v, yMin.v, MPFR_RNDN);
    mpfr_div_si(dy.v, dy.v, view.height - 1, MPFR_RNDN);
    Mpfr a(precision), b(precision);
    for (std::int32_t y = first; y < view.height; y += step) {
        // Multiplied from the index, not summed row by row, so rounding does not build up and a
        // row gets the same b whichever thread visits it.
        mpfr_mul_si(b.v, dy.v, y, MPFR_RNDN);
        mpfr_add(b.v, b.v, yMin.v, MPFR_RNDN);
        for (std::int32_t x = 0; x < view.width; ++x) {
            mpfr_mul_si(a.v, dx.v, x, MPFR_RNDN);
            mpfr_add(a.v, a.v, xMin.v, MPFR_RNDN);
            visit(x, y, a.v, b.v);
        }
    }
}

std::vector<IterationCount> bruteForceCounts(const DeepViewport& view, long precision, std::int32_t threads)
{
    std::vector<IterationCount> counts(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    const PixelVisit count = [&](std::int32_t x, std::int32_t y, mpfr_srcptr a, mpfr_srcptr b) {
        counts[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(x)] =
            bruteForceCount(a, b, view.iterations, precision);
    };
    std::vector<std::thread> running;
    // With 4 threads, thread 1 takes rows 1, 5, 9 and the calling thread rows 0, 4, 8. The thread
    // count is also the row step, so it must be at least 1.
    for (std::int32_t t = 1; t < threads; ++t) {
        running.emplace_back([&, t] { forEachPixel(view, precision, count, t, threads); });
    }
    forEachPixel(view, precision, count, 0, threads);
    for (std::thread& thread : running) {
        thread.join();
    }
    return counts;
}

DeepViewport viewAround(mpfr_srcptr centreRe, mpfr_srcptr centreIm, const std::string& width, double offset,
                        std::int32_t side, std::int32_t iterations)
{
    // The real centre's precision governs all the arithmetic here.
    const long precision = static_cast<long>(mpfr_get_prec(centreRe));
    Mpfr w(precision), half(precision), shift(precision), lo(precision), hi(precision);
    mpfr_set_str(w.v, width.c_str(), 10, MPFR_RNDN);
    mpfr_div_2ui(half.v, w.v, 1, MPFR_RNDN);
    mpfr_mul_d(shift.v, w.v, offset, MPFR_RNDN);
    // Digits down to a millionth of the width.
    // (The width's binary exponent, as a double underflows past 1e-308.)
    const long digits = static_cast<long>(std::ceil(-static_cast<double>(mpfr_get_exp(w.v)) * 0.30103)) + 8;
    DeepViewport view;
    std::string* bounds[2][2] = {{&view.xMin, &view.xMax}, {&view.yMin, &view.yMax}};
    mpfr_srcptr centres[2] = {centreRe, centreIm};
    for (int axis = 0; axis < 2; ++axis) {
        // With offset 0.25 the bounds lie a quarter width below the centre and three quarters
        // above it.
        mpfr_add(lo.v, centres[axis], shift.v, MPFR_RNDN);
        mpfr_sub(lo.v, lo.v, half.v, MPFR_RNDN);
        mpfr_add(hi.v, lo.v, w.v, MPFR_RNDN);
        *bounds[axis][0] = written(lo.v, digits);
        *bounds[axis][1] = written(hi.v, digits);
    }
    view.iterations = iterations;
    view.width = side;
    view.height = side;
    return view;
}

DeepViewport viewAroundTexts(const char* centreRe, const char* centreIm, const std::string& width, double offset,
                             std::int32_t side, std::int32_t iterations, long precision)
{
    Mpfr re(precision), im(precision);
    mpfr_set_str(re.v, centreRe, 10, MPFR_RNDN);
    mpfr_set_str(im.v, centreIm, 10, MPFR_RNDN);
    return viewAround(re.v, im.v, width, offset, side, iterations);
}

long bruteForcePrecision(const std::string& width)
{
    // Skips "e-" to read the digits: "3e-25" gives 25, hence 83 + 128 = 211 bits. The exponent
    // must be written with its minus sign.
    const long digits = std::stol(width.substr(width.find('e') + 2));
    return static_cast<long>(static_cast<double>(digits) * 3.33) + 128;
}

DeepViewport viewOf(const DeepCase& c)
{
    return viewAroundTexts(c.centreRe, c.centreIm, c.width, c.offset, c.side, c.iterations,
                           bruteForcePrecision(c.width));
}

CountAgreement compareCounts(const std::vector<IterationCount>& a, const std::vector<IterationCount>& b,
                             std::int32_t iterations)
{
    std::size_t same = 0;
    std::size_t sameInside = 0;
    const auto limit = static_cast<IterationCount>(iterations);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        same += a[i] == b[i];
        // Two different escape counts, say 7 and 9, still agree here, both being outside.
        sameInside += (a[i] == limit) == (b[i] == limit);
    }
    // Dividing by the larger size makes unpaired pixels count as disagreement.
    const auto pixels = static_cast<double>(std::max(a.size(), b.size()));
    return CountAgreement{static_cast<double>(same) / pixels, static_cast<double>(sameInside) / pixels,
                          std::set<IterationCount>(a.begin(), a.end()).size()};
}
