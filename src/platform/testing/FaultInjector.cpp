/*
 * Keeps a table of calls to be failed on purpose, which the platform consults through the two
 * hooks set by the constructor; failNext() fills the table and shouldFail() uses it up.
 */
#include "platform/testing/FaultInjector.h"

#include "platform/base/CallEntry.h"

FaultInjector::FaultInjector()
{
    installCallFaultCheck([](const char* call) { return instance().shouldFail(call); },
                          [] { return instance().armed(); });
}

FaultInjector& FaultInjector::instance()
{
    static FaultInjector injector;
    return injector;
}

void FaultInjector::failNext(const std::string& call, int count, int skip)
{
    if (count <= 0)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    Armed& armed = armed_[call];
    // Counts add up when a call is armed again, but the new skip replaces whatever was left of the
    // old one.
    armed.count += count;
    armed.skip = skip;
    armedCount_ = static_cast<int>(armed_.size());
}

bool FaultInjector::shouldFail(const char* call)
{
    if (armedCount_.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    auto it = armed_.find(call);
    if (it == armed_.end())
        return false;
    // Skips are used up first: with skip 1 and count 2, three calls succeed, fail, fail, and the
    // third erases the entry.
    if (it->second.skip > 0) {
        --it->second.skip;
        return false;
    }
    if (--it->second.count <= 0)
        armed_.erase(it);
    armedCount_ = static_cast<int>(armed_.size());
    return true;
}

int FaultInjector::pending(const std::string& call)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = armed_.find(call);
    return it == armed_.end() ? 0 : it->second.count;
}

void FaultInjector::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    armed_.clear();
    armedCount_ = 0;
}
