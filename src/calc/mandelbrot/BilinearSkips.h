// Tables that let a pixel's offset from the reference orbit skip many
// iterations at once. While the offset δ is small enough against the
// reference Z, the step δ ← (2Z + δ)·δ + d (d = c − C) is, to the last bit
// of a long double, the linear δ ← 2Z·δ + d; l such steps from δ_m compose
// to δ_{m+l} = A·δ_m + B·d, valid while |δ_m| < R.
//
// The blocks form a tree: level 0 holds the single steps m = 1 … L (L the
// orbit's steps less one), and each level above merges neighbouring pairs
// of the one below, an odd last block going up alone. Block k of level j
// so begins at m = 1 + k·2^j and holds 2^j steps, or fewer at the end of
// the orbit; the top block holds every step, so that a reference that
// repeats is gone round in one block per period. Levels from kFirstLevel
// on are kept.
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
    // Steps the block holds.
    std::int64_t steps = 0;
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

    // Whether blocks may begin at step m: m − 1 a multiple of
    // 2^kFirstLevel.
    static bool mayBeginAt(std::size_t m) { return m > 0 && ((m - 1) & kStartMask) == 0; }
    // The steps from m to the next place after it where blocks may begin.
    static std::size_t stepsToNextStart(std::size_t m) { return kStartMask + 1 - ((m - 1) & kStartMask); }

    // The longest block from step m (m ≥ 1) that is valid for an offset of
    // squared size delta2 and has at most `room` steps. Null when there is
    // none. A block's radius is at most that of the first half it merges,
    // so none is valid where the shortest is not: the test an offset too
    // large for every block takes is one comparison.
    const Skip* find(std::size_t m, long double delta2, std::int64_t room) const
    {
        if (m == 0 || m > lastStart_ || !(delta2 < levels_.front()[(m - 1) >> kFirstLevel].radius2)) {
            return nullptr;
        }
        const Skip* found = nullptr;
        tryEach(m, room, [&](const Skip& skip) {
            if (delta2 < skip.radius2) {
                found = &skip;
                return true;
            }
            return false;
        });
        return found;
    }

    // Every block beginning at m of at most `room` steps, longest first, is
    // tried by accept(skip) until it takes one; false when none was taken.
    // For offsets whose size the caller tests itself.
    template <typename AcceptFn>
    bool tryEach(std::size_t m, std::int64_t room, AcceptFn&& accept) const
    {
        if (m == 0 || m > lastStart_) {
            return false;
        }
        const std::size_t offset = m - 1;
        for (std::int32_t level = highestLevel(offset); level >= kFirstLevel; --level) {
            const Skip& skip = levels_[indexOf(level)][offset >> level];
            if (skip.steps <= room && accept(skip)) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kStartMask = (std::size_t{1} << kFirstLevel) - 1;

    // The highest level with a block beginning at step offset + 1 (offset
    // below lastStart_), kFirstLevel − 1 when none.
    std::int32_t highestLevel(std::size_t offset) const;
    static std::size_t indexOf(std::int32_t level) { return static_cast<std::size_t>(level - kFirstLevel); }

    std::size_t lastStart_ = 0; // the last step a block begins at, 0 for none
    std::vector<std::vector<Skip>> levels_;
};
