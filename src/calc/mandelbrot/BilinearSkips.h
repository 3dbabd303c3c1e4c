// Tables that let a pixel's offset from the reference orbit skip many
// iterations at once. While the offset δ is small enough against the
// reference Z, the step δ ← (2Z + δ)·δ + d (d = c − C) is, to the last bit
// of a long double, the linear δ ← 2Z·δ + d; l such steps from δ_m compose
// to δ_{m+l} = A·δ_m + B·d, valid while |δ_m| < R. The tables hold A, B
// and R for blocks of 2^j steps, j ≥ kFirstLevel, beginning at
// m = 1 + k·2^j.
#pragma once

#include "calc/mandelbrot/ReferenceOrbit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Skip {
    long double ar = 0.0L;
    long double ai = 0.0L;
    long double br = 0.0L;
    long double bi = 0.0L;
    // R² (zero for a block never valid).
    long double radius2 = 0.0L;
};

class BilinearSkips {
public:
    // Blocks shorter than 2^kFirstLevel steps gain too little for their
    // memory.
    static constexpr std::int32_t kFirstLevel = 3;
    // The share of |2Z| below which δ's square is lost in the rounding of
    // 2Z·δ: 2^-64, a long double's last bit.
    static constexpr long double kLinearShare = 0x1p-64L;

    // The blocks along `orbit` for offsets d with |d| ≤ maxOffset.
    BilinearSkips(const ReferenceOrbit& orbit, long double maxOffset);

    // The longest block from step m (m ≥ 1) that is valid for an offset of
    // squared size delta2 and has at most `room` steps; its length in
    // `steps`. Null when there is none.
    const Skip* find(std::size_t m, long double delta2, std::int64_t room, std::int64_t& steps) const;

    // Every block beginning at m of at most `room` steps, longest first, is
    // tried by accept(skip, steps) until it takes one; false when none was
    // taken. For offsets whose size the caller tests itself.
    template <typename AcceptFn>
    bool tryEach(std::size_t m, std::int64_t room, AcceptFn&& accept) const
    {
        for (std::int32_t level = highestLevel(m); level >= kFirstLevel; --level) {
            const std::int64_t steps = std::int64_t{1} << level;
            if (steps <= room && accept(levels_[indexOf(level)][(m - 1) >> level], steps)) {
                return true;
            }
        }
        return false;
    }

private:
    // The highest level with a block beginning at m, kFirstLevel − 1 when
    // none.
    std::int32_t highestLevel(std::size_t m) const;
    static std::size_t indexOf(std::int32_t level) { return static_cast<std::size_t>(level - kFirstLevel); }

    std::size_t steps_; // steps the orbit has: its length − 1
    std::vector<std::vector<Skip>> levels_;
};
