/*
 * Checks a bitmap against a set of pels, where membership means 1 and absence 0, and clips pels on
 * their way into such a set.
 */
#include "support/PictureCompare.h"

#include <sstream>

#include "platform/gpi/GpiApi.h"

::testing::AssertionResult picturesMatch(HBITMAP bitmap, long width, long height, const PelSet& reference)
{
    std::ostringstream mismatches;
    int count = 0;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            const ULONG want = reference.count({x, y}) ? 1u : 0u;
            const ULONG got = gpiBitmapPel(bitmap, x, y);
            // The count rises only on a mismatch and only the first ten are described: 25 wrong
            // pels give ten entries and the total 25.
            if (got != want && ++count <= 10)
                mismatches << " (" << x << ", " << y << ") is " << got << ", not " << want << ";";
        }
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pels differ:" << mismatches.str();
}

void keepPel(PelSet& pels, long x, long y, long width, long height)
{
    if (x >= 0 && x < width && y >= 0 && y < height)
        pels.insert({x, y});
}
