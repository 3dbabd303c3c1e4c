// The picture on the program's icon: a bifurcation diagram of the logistic
// map over the period-doubling cascade and the chaotic band, computed by the
// diagram's own kernel as the window would draw it (one bit per pel).
#pragma once

#include <cstdint>
#include <vector>

class IconDiagram {
public:
    // The diagram with `size` columns and `size` rows.
    static IconDiagram compute(std::int32_t size);

    std::int32_t size() const { return size_; }
    // Whether the pel in column x, row y (counted from the bottom) is set.
    bool isSet(std::int32_t x, std::int32_t y) const { return pels_[index(x, y)] != 0; }

private:
    explicit IconDiagram(std::int32_t size);
    std::size_t index(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x);
    }
    void set(std::int32_t x, std::int32_t y);

    std::int32_t size_;
    std::vector<std::uint8_t> pels_;
};
