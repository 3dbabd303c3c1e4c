// Sounds beeps on the sound card: tones are queued by the beeping thread
// and played by a worker thread of their own, so that nobody waits for
// the sound. A tone asked for while another sounds merges into it, so
// tones never pile up behind each other. Without a sound device the tones
// are silent; nothing fails.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/base/BaseTypes.h"

class ToneGenerator {
public:
    // The ALSA device to play on.
    explicit ToneGenerator(std::string device = "default");
    // Stops playing; waits a short while for the worker, never for long.
    ~ToneGenerator();

    ToneGenerator(const ToneGenerator&) = delete;
    ToneGenerator& operator=(const ToneGenerator&) = delete;

    // Queues a tone and returns at once: true when it will sound, false
    // when it merged into the tone sounding (or the generator stops).
    bool play(ULONG frequency, ULONG durationMs);

    // How long the destructor waits for the worker to stop.
    static constexpr int STOP_WAIT_MS = 1000;

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};
