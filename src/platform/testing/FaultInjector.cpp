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
    armedCount_ = static_cast<int>(armed_.size());
}

bool FaultInjector::shouldFail(const char* call)
{
    if (armedCount_.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    auto it = armed_.find(call);
    if (it == armed_.end() || it->second <= 0)
        return false;
    if (--it->second == 0)
        armed_.erase(it);
    armedCount_ = static_cast<int>(armed_.size());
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
    armedCount_ = 0;
}

bool platformCallFails(const char* call)
{
    ThreadRegistry::instance().noteCall(call);
    return FaultInjector::instance().shouldFail(call);
}
