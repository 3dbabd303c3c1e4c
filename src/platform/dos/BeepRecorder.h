// Record of the beeps the program sounded, and where beeps go: the sound
// sink (the view's tone generator) and how long a beep lasts. A beep never
// holds the thread that asks for it. With real timing a beep sounds for its
// duration and one asked for meanwhile merges into it; with instant timing
// beeps take no time and each reaches the sink. The record counts every
// beep exactly and keeps the most recent ones, so a program that beeps for
// hours cannot fill the memory with it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/base/BaseTypes.h"
#include "platform/dos/SoundingSpan.h"

struct BeepRecord {
    ULONG frequency;
    ULONG duration;

    bool operator==(const BeepRecord&) const = default;
};

enum class BeepTiming { Real, Instant };

class BeepRecorder {
public:
    static BeepRecorder& instance();

    // How many of the latest beeps the record keeps.
    static constexpr std::size_t HISTORY_LIMIT = 10000;

    // Records a beep and hands it to the sound sink unless it merges into
    // the beep that sounds; returns at once.
    void beep(ULONG frequency, ULONG duration);

    // The kept beeps (at most HISTORY_LIMIT of the latest since the last
    // clear()), oldest first.
    std::vector<BeepRecord> beeps() const;
    // The kept beeps from number `first` on, counting from 0 at the last
    // clear(); older ones that are no longer kept are left out.
    std::vector<BeepRecord> since(std::size_t first) const;
    // Every beep since the last clear(), kept or not.
    std::size_t count() const;
    void clear();

    void setTiming(BeepTiming timing);
    BeepTiming timing() const;

    // Sets the function beeps are handed to, on the beeping thread; an
    // empty function means no sound.
    void setSoundSink(std::function<void(ULONG, ULONG)> sink);

private:
    void record(ULONG frequency, ULONG duration);

    mutable std::mutex lock_;
    std::deque<BeepRecord> kept_;
    std::size_t count_ = 0;
    BeepTiming timing_ = BeepTiming::Real;
    SoundingSpan sounding_;
    std::function<void(ULONG, ULONG)> sink_;
};
