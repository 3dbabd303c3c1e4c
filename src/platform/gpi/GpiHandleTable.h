// Live objects of one kind, found by handle. Handles are BASE + slot + 1,
// so each kind has its own number range; freed slots are reused oldest
// first. Lookups share the lock, so drawing threads do not contend.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "platform/base/BaseTypes.h"

template <class T>
class GpiHandleTable {
public:
    static constexpr ULONG CAPACITY = 0x00FFFFFF;

    explicit GpiHandleTable(ULONG base) : base_(base) {}

    // Reserves a handle for an object about to be built; NULLHANDLE when
    // the range is exhausted.
    ULONG reserve()
    {
        std::unique_lock<std::shared_mutex> guard(mutex_);
        size_t slot;
        if (!free_.empty()) {
            slot = free_.front();
            free_.pop_front();
        } else if (slots_.size() < CAPACITY) {
            slot = slots_.size();
            slots_.emplace_back();
        } else {
            return NULLHANDLE;
        }
        return base_ + static_cast<ULONG>(slot) + 1;
    }

    // Makes OBJECT findable under a reserved HANDLE.
    void publish(ULONG handle, std::shared_ptr<T> object)
    {
        std::unique_lock<std::shared_mutex> guard(mutex_);
        ++live_;
        slots_[slotOf(handle)] = std::move(object);
    }

    // Gives back a reserved handle whose object could not be built.
    void cancel(ULONG handle)
    {
        std::unique_lock<std::shared_mutex> guard(mutex_);
        free_.push_back(slotOf(handle));
    }

    // Builds T(handle, ARGS...) under a new handle; nullptr when the range
    // or memory is exhausted. The object is built outside the lock.
    template <class... Args>
    std::shared_ptr<T> create(Args&&... args)
    {
        ULONG handle = reserve();
        if (handle == NULLHANDLE)
            return nullptr;
        std::shared_ptr<T> object;
        try {
            object = std::make_shared<T>(handle, std::forward<Args>(args)...);
        } catch (const std::exception&) {
            cancel(handle);
            return nullptr;
        }
        publish(handle, object);
        return object;
    }

    // Object of HANDLE, or nullptr, for a call that looks up no other object
    // of this kind: the pointer stays valid until the calling thread's next
    // findFast. Each thread remembers its last object, so repeated calls on
    // one handle take no lock while no object of this kind has been removed
    // since; the remembered reference keeps the object alive meanwhile.
    T* findFast(ULONG handle) const
    {
        thread_local struct {
            const GpiHandleTable* table = nullptr;
            ULONG handle = NULLHANDLE;
            std::uint64_t removals = 0;
            std::shared_ptr<T> object;
        } last;
        std::uint64_t removals = removals_.load(std::memory_order_acquire);
        if (last.table == this && last.handle == handle && last.removals == removals && last.object)
            return last.object.get();
        last.object = find(handle);
        last.table = this;
        last.handle = handle;
        last.removals = removals;
        return last.object.get();
    }

    std::shared_ptr<T> find(ULONG handle) const
    {
        std::shared_lock<std::shared_mutex> guard(mutex_);
        if (!owns(handle))
            return nullptr;
        return slots_[slotOf(handle)];
    }

    // Removes the object of HANDLE and returns it (nullptr if unknown).
    std::shared_ptr<T> remove(ULONG handle)
    {
        std::unique_lock<std::shared_mutex> guard(mutex_);
        if (!owns(handle) || !slots_[slotOf(handle)])
            return nullptr;
        std::shared_ptr<T> object = std::move(slots_[slotOf(handle)]);
        slots_[slotOf(handle)] = nullptr;
        free_.push_back(slotOf(handle));
        --live_;
        removals_.fetch_add(1, std::memory_order_release);
        return object;
    }

    LONG live() const
    {
        std::shared_lock<std::shared_mutex> guard(mutex_);
        return live_;
    }

private:
    bool owns(ULONG handle) const { return handle > base_ && handle - base_ <= slots_.size(); }
    size_t slotOf(ULONG handle) const { return handle - base_ - 1; }

    const ULONG base_;
    mutable std::shared_mutex mutex_;
    std::vector<std::shared_ptr<T>> slots_;
    std::deque<size_t> free_;
    LONG live_ = 0;
    std::atomic<std::uint64_t> removals_{0};
};
