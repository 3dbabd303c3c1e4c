// Fault injection: makes the next N calls of a named platform call fail.
// Every platform entry point asks shouldFail() with its own name; tests arm
// a call with failNext(). The names are the platform's call names, plus
// "alloc" for memory allocation.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

class FaultInjector {
public:
    static FaultInjector& instance();

    // Arms CALL so that, after `skip` more calls succeed, its next `count`
    // invocations fail.
    void failNext(const std::string& call, int count = 1, int skip = 0);
    // Consumes one armed failure of CALL; true when this call must fail.
    bool shouldFail(const char* call);
    // Number of armed failures of CALL not yet consumed.
    int pending(const std::string& call);
    // True while any failure is armed.
    bool armed() const { return armedCount_.load(std::memory_order_acquire) > 0; }
    void clear();

private:
    // Installs the platform's fault check, so arming works from the first
    // call on.
    FaultInjector();

    std::mutex lock_;
    struct Armed {
        int skip = 0;
        int count = 0;
    };
    std::map<std::string, Armed> armed_;
    std::atomic<int> armedCount_{0};  // lets the common case skip the lock
};
