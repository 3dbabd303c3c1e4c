// The bounds that several parameter dialogs share.
#pragma once

#include "dialogs/FieldTable.h"

inline constexpr FieldBounds LAMBDA_MIN_BOUNDS{true, 0.0L, Bound::Inclusive, 4.0L, Bound::Exclusive};
inline constexpr FieldBounds LAMBDA_MAX_BOUNDS{true, 0.0L, Bound::Exclusive, 4.0L, Bound::Inclusive};
inline constexpr FieldBounds RESOLUTION_BOUNDS{true, 50.0L, Bound::Exclusive, 10000.0L, Bound::Exclusive};
inline constexpr FieldBounds ITERATION_BOUNDS{true, 1.0L, Bound::Exclusive, 1000000.0L, Bound::Exclusive};
inline constexpr FieldBounds UNIT_BOUNDS{true, 0.0L, Bound::Inclusive, 1.0L, Bound::Inclusive};
