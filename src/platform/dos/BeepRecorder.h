// Record of every beep the program sounded, and where beeps go: the sound
// sink (the view's tone generator) and whether DosBeep takes the beep's
// duration.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/base/BaseTypes.h"

struct BeepRecord {
    ULONG frequency;
    ULONG duration;

    bool operator==(const BeepRecord&) const = default;
};

enum class BeepTiming { Real, Instant };

class BeepRecorder {
public:
    static BeepRecorder& instance();

    void record(ULONG frequency, ULONG duration);
    // Every beep recorded since the last clear(), oldest first.
    std::vector<BeepRecord> beeps() const;
    std::size_t count() const;
    void clear();

    void setTiming(BeepTiming timing);
    BeepTiming timing() const;

    // Sets the function every beep is handed to, on the beeping thread;
    // an empty function means no sound.
    void setSoundSink(std::function<void(ULONG, ULONG)> sink);
    // Hands a beep to the sound sink, if one is set.
    void sound(ULONG frequency, ULONG duration) const;

private:
    mutable std::mutex lock_;
    std::vector<BeepRecord> beeps_;
    BeepTiming timing_ = BeepTiming::Real;
    std::function<void(ULONG, ULONG)> sink_;
};
