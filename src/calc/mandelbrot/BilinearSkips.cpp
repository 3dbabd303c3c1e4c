#include "calc/mandelbrot/BilinearSkips.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

namespace {

// A block with R itself rather than R², while the tables are built.
struct Block {
    long double ar;
    long double ai;
    long double br;
    long double bi;
    long double radius;
    std::int64_t steps;
};

// The single step from δ_m: A = 2Z_m, B = 1, valid while |δ| < 2^-64·|2Z_m|.
Block stepAt(const ReferenceOrbit::Point& z)
{
    const long double ar = 2.0L * z.re;
    const long double ai = 2.0L * z.im;
    return Block{ar, ai, 1.0L, 0.0L, BilinearSkips::kLinearShare * std::hypot(ar, ai), 1};
}

// x, then y: A = A_y·A_x, B = A_y·B_x + B_y, valid while δ is within x's
// radius and x's result, at most |A_x|·|δ| + |B_x|·|d|, within y's.
Block merge(const Block& x, const Block& y, long double maxOffset)
{
    const long double ar = y.ar * x.ar - y.ai * x.ai;
    const long double ai = y.ar * x.ai + y.ai * x.ar;
    const long double br = (y.ar * x.br - y.ai * x.bi) + y.br;
    const long double bi = (y.ar * x.bi + y.ai * x.br) + y.bi;
    const long double fromY = (y.radius - std::hypot(x.br, x.bi) * maxOffset) / std::hypot(x.ar, x.ai);
    // NaN (an overflowed A) leaves the block never valid.
    const long double radius = fromY > 0.0L ? std::min(x.radius, fromY) : 0.0L;
    return Block{ar, ai, br, bi, radius, x.steps + y.steps};
}

Skip stored(const Block& b)
{
    const long double radius2 = std::isfinite(b.radius) ? b.radius * b.radius : 0.0L;
    const bool usable = std::isfinite(b.ar) && std::isfinite(b.ai) && std::isfinite(b.br) && std::isfinite(b.bi);
    return Skip{b.ar, b.ai, b.br, b.bi, usable ? radius2 : 0.0L, b.steps};
}

} // namespace

BilinearSkips::BilinearSkips(const ReferenceOrbit& orbit, long double maxOffset)
{
    // Steps m = 1 … L − 1 map δ_m to δ_{m+1} (L the orbit's length); a
    // block may end at the orbit's last point.
    const std::vector<ReferenceOrbit::Point>& z = orbit.points();
    const std::size_t steps = z.size() - 1;
    const std::size_t usable = steps > 0 ? steps - 1 : 0;
    lastStart_ = usable;
    std::vector<Block> level;
    level.reserve(usable);
    for (std::size_t m = 1; m <= usable; ++m) {
        level.push_back(stepAt(z[m]));
    }
    for (std::int32_t j = 1; level.size() >= 2; ++j) {
        std::vector<Block> next;
        next.reserve((level.size() + 1) / 2);
        for (std::size_t k = 0; k < level.size(); k += 2) {
            next.push_back(k + 1 < level.size() ? merge(level[k], level[k + 1], maxOffset) : level[k]);
        }
        level = std::move(next);
        if (j >= kFirstLevel) {
            std::vector<Skip> kept;
            kept.reserve(level.size());
            std::transform(level.begin(), level.end(), std::back_inserter(kept), stored);
            levels_.push_back(std::move(kept));
        }
    }
    if (levels_.empty()) {
        lastStart_ = 0;
    }
}

std::int32_t BilinearSkips::highestLevel(std::size_t offset) const
{
    // Every level has a block at each multiple of its length below
    // lastStart_, as an odd last block goes up alone.
    const auto top = static_cast<std::int32_t>(levels_.size()) + kFirstLevel - 1;
    return offset == 0 ? top : std::min(static_cast<std::int32_t>(std::countr_zero(offset)), top);
}
