// A gate test threads wait at until the test opens it. Destroying a gate
// opens it and waits for every beginThread thread, so an early return from
// a failed assertion never leaves a thread blocked on a dead gate.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/dos/ThreadRegistry.h"

class TestGate {
public:
    TestGate() = default;
    TestGate(const TestGate&) = delete;
    TestGate& operator=(const TestGate&) = delete;

    ~TestGate()
    {
        open();
        ThreadRegistry::instance().waitAllEnded(5000);
    }

    void open()
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            open_ = true;
        }
        opened_.notify_all();
    }

    void wait()
    {
        std::unique_lock<std::mutex> guard(lock_);
        opened_.wait(guard, [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
};
