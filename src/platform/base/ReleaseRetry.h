// Releasing an object. A release call that fails leaves the object with
// its owner (the program, or the window system for its own paint spaces
// and window device contexts), which would then keep it for the rest of the
// run, so the call is made again a few times before the object is given up.
#pragma once

inline constexpr int RELEASE_ATTEMPTS = 3;

// Calls `release` until it reports success, at most RELEASE_ATTEMPTS
// times; true once it succeeded.
template <typename Release>
bool releaseRetrying(Release release)
{
    for (int attempt = 0; attempt < RELEASE_ATTEMPTS; ++attempt) {
        if (release())
            return true;
    }
    return false;
}
