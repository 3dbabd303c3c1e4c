// The status line's readout of a graphic construction pel: x of its column
// and y of its row, the unit square at W × H pels (the row is the square's
// height, not f(x): the cobweb's steps lie off the curve).
#pragma once

#include <cstdint>
#include <string>

struct ConstructionPlace {
    long double x = 0.0L; // the least v the picture puts into the column
    long double xStep = 0.0L;
    long double y = 0.0L; // the least v the picture puts into the row
    long double yStep = 0.0L;
};

// The place of pel (column, row) on a WIDTH × HEIGHT picture: a value v
// lies at column trunc(W·v) and row trunc(H·v).
ConstructionPlace constructionPlace(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row);

// "x = …   y = …".
std::string constructionReadout(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row);
