// The user's settings: integers under an application name and a key,
// kept by the installed store (the desktop's settings on a display) or,
// without one, in memory for the run. Callable from any thread.
#pragma once

#include "platform/base/BaseTypes.h"

class ProfileStore;

class Profile {
public:
    // The value under APP and KEY, or FALLBACK when none was written.
    static LONG queryInt(const char* app, const char* key, LONG fallback);
    static void writeInt(const char* app, const char* key, LONG value);
    // STORE keeps the values from now on (null: memory again). The store
    // must outlive its installation.
    static void install(ProfileStore* store);
};
