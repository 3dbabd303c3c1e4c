// The bounds that several parameter dialogs share.
#pragma once

#include "dialogs/FieldTable.h"

inline constexpr FieldBounds LAMBDA_MIN_BOUNDS{true, 0.0L, Bound::Inclusive, 4.0L, Bound::Exclusive};
inline constexpr FieldBounds LAMBDA_MAX_BOUNDS{true, 0.0L, Bound::Exclusive, 4.0L, Bound::Inclusive};
inline constexpr FieldBounds RESOLUTION_BOUNDS{true, 50.0L, Bound::Exclusive, 10000.0L, Bound::Exclusive};
inline constexpr FieldBounds ITERATION_BOUNDS{true, 1.0L, Bound::Exclusive, 1000000.0L, Bound::Exclusive};
inline constexpr FieldBounds UNIT_BOUNDS{true, 0.0L, Bound::Inclusive, 1.0L, Bound::Inclusive};

// The dialogs with a procedure of their own include both ends.
inline constexpr FieldBounds LAMBDA_CLOSED{true, 0.0L, Bound::Inclusive, 4.0L, Bound::Inclusive};
inline constexpr FieldBounds UNIT_CLOSED{true, 0.0L, Bound::Inclusive, 1.0L, Bound::Inclusive};
inline constexpr FieldBounds RESOLUTION_CLOSED{true, 50.0L, Bound::Inclusive, 10000.0L, Bound::Inclusive};

// A closed range of integers.
constexpr FieldBounds closedRange(long double lower, long double upper)
{
    return FieldBounds{true, lower, Bound::Inclusive, upper, Bound::Inclusive};
}

// The OK test of the dialogs with a clip range: it must not be empty.
template <typename Record>
bool clipRangeOrdered(const Record& record)
{
    return record.clipFrom < record.clipTo;
}

// What a refused OK of those dialogs says.
template <typename Record>
const char* clipRangeRefusal(const Record&)
{
    return "Clip von must be below bis";
}
