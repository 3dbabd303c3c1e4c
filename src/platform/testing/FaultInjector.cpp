#include "platform/testing/FaultInjector.h"

#include "platform/dos/ThreadRegistry.h"

FaultInjector& FaultInjector::instance()
{
    static FaultInjector injector;
    return injector;
}

void FaultInjector::failNext(const std::string& call, int count)
{
    std::lock_guard<std::mutex> guard(lock_);
    armed_[call] += count;
}

bool FaultInjector::shouldFail(const char* call)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (armed_.empty())
        return false;
    auto it = armed_.find(call);
    if (it == armed_.end() || it->second <= 0)
        return false;
    if (--it->second == 0)
        armed_.erase(it);
    return true;
}

int FaultInjector::pending(const std::string& call)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = armed_.find(call);
    return it == armed_.end() ? 0 : it->second;
}

void FaultInjector::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    armed_.clear();
}

bool platformCallFails(const char* call)
{
    ThreadRegistry::instance().noteCall(call);
    return FaultInjector::instance().shouldFail(call);
}
