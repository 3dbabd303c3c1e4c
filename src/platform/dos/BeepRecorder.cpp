/*
 * Appends each beep to a bounded history and decides under the same mutex whether it is heard; the
 * sink is then called with the mutex released. The total and the history change together, so the
 * total minus the kept size is the number of the oldest kept beep, which since() relies on.
 */
#include "platform/dos/BeepRecorder.h"

#include <utility>

// A 64-bit count does not wrap within the life of any program.
static_assert(sizeof(std::size_t) >= 8);

BeepRecorder& BeepRecorder::instance()
{
    // Never destroyed: a detached thread may still beep during exit.
    static BeepRecorder* recorder = new BeepRecorder;
    return *recorder;
}

// The caller must hold lock_; locking here again would deadlock, as the mutex is not recursive.
void BeepRecorder::record(ULONG frequency, ULONG duration)
{
    kept_.push_back(BeepRecord{frequency, duration});
    if (kept_.size() > HISTORY_LIMIT)
        kept_.pop_front();
    ++count_;
}

// The sink is called outside the lock, so it may take its time or beep.
void BeepRecorder::beep(ULONG frequency, ULONG duration)
{
    std::function<void(ULONG, ULONG)> sink;
    {
        std::lock_guard<std::mutex> guard(lock_);
        record(frequency, duration);
        // Instant timing short-circuits, so the sounding span is neither asked nor started.
        bool sounds = timing_ == BeepTiming::Instant || sounding_.start(duration);
        if (sounds)
            sink = sink_;
    }
    if (sink)
        sink(frequency, duration);
}

std::vector<BeepRecord> BeepRecorder::beeps() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::vector<BeepRecord>(kept_.begin(), kept_.end());
}

std::vector<BeepRecord> BeepRecorder::since(std::size_t first) const
{
    std::lock_guard<std::mutex> guard(lock_);
    // With 10005 beeps counted and 10000 kept, the oldest kept is number 5: since(8) skips 3,
    // since(2) skips none, and since(10005) returns an empty vector.
    std::size_t oldestKept = count_ - kept_.size();
    std::size_t skip = first > oldestKept ? first - oldestKept : 0;
    if (skip >= kept_.size())
        return {};
    return std::vector<BeepRecord>(kept_.begin() + static_cast<std::ptrdiff_t>(skip), kept_.end());
}

std::size_t BeepRecorder::count() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return count_;
}

void BeepRecorder::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    kept_.clear();
    count_ = 0;
    sounding_.reset();
}

void BeepRecorder::setTiming(BeepTiming timing)
{
    std::lock_guard<std::mutex> guard(lock_);
    timing_ = timing;
    sounding_.reset();
}

BeepTiming BeepRecorder::timing() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return timing_;
}

void BeepRecorder::setSoundSink(std::function<void(ULONG, ULONG)> sink)
{
    std::lock_guard<std::mutex> guard(lock_);
    sink_ = std::move(sink);
}
