/*
 * Reads and writes integer settings through one shared state, which passes each call to the
 * installed store or, without one, to a map in memory. One lock covers both the choice of store
 * and the call into it, so calls made here reach a store one at a time.
 */
#include "platform/win/Profile.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/win/ProfileStore.h"

namespace {

// The values of a run without a store of the desktop's.
class MemoryStore : public ProfileStore {
public:
    std::optional<LONG> read(const std::string& app, const std::string& key) override
    {
        auto found = values_.find({app, key});
        if (found == values_.end())
            return std::nullopt;
        return found->second;
    }

    void write(const std::string& app, const std::string& key, LONG value) override { values_[{app, key}] = value; }

private:
    std::map<std::pair<std::string, std::string>, LONG> values_;
};

struct ProfileState {
    std::mutex lock;
    MemoryStore memory;
    ProfileStore* installed = nullptr;

    // The caller holds lock, since install can change the pointer from another thread.
    ProfileStore& store() { return installed ? *installed : memory; }
};

ProfileState& state()
{
    static ProfileState profile;
    return profile;
}

} // namespace

LONG Profile::queryInt(const char* app, const char* key, LONG fallback)
{
    ProfileState& profile = state();
    std::lock_guard<std::mutex> guard(profile.lock);
    return profile.store().read(app, key).value_or(fallback);
}

void Profile::writeInt(const char* app, const char* key, LONG value)
{
    ProfileState& profile = state();
    std::lock_guard<std::mutex> guard(profile.lock);
    profile.store().write(app, key, value);
}

void Profile::install(ProfileStore* store)
{
    ProfileState& profile = state();
    std::lock_guard<std::mutex> guard(profile.lock);
    // No values are carried over: what memory holds stays there and is read again after a null
    // install.
    profile.installed = store;
}
