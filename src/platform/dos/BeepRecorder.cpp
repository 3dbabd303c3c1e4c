#include "platform/dos/BeepRecorder.h"

#include <utility>

BeepRecorder& BeepRecorder::instance()
{
    // Never destroyed: a detached thread may still beep during exit.
    static BeepRecorder* recorder = new BeepRecorder;
    return *recorder;
}

void BeepRecorder::record(ULONG frequency, ULONG duration)
{
    std::lock_guard<std::mutex> guard(lock_);
    beeps_.push_back(BeepRecord{frequency, duration});
}

std::vector<BeepRecord> BeepRecorder::beeps() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return beeps_;
}

std::size_t BeepRecorder::count() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return beeps_.size();
}

void BeepRecorder::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    beeps_.clear();
}

void BeepRecorder::setTiming(BeepTiming timing)
{
    std::lock_guard<std::mutex> guard(lock_);
    timing_ = timing;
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

void BeepRecorder::sound(ULONG frequency, ULONG duration) const
{
    std::function<void(ULONG, ULONG)> sink;
    {
        std::lock_guard<std::mutex> guard(lock_);
        sink = sink_;
    }
    // Called outside the lock so the sink may take its time or beep again.
    if (sink)
        sink(frequency, duration);
}
