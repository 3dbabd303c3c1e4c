// A playback stream on an ALSA device: 16-bit mono samples at the tone
// rate. Opened on first use without waiting for a busy device; a device
// that cannot be opened stays closed and every tone is silent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _snd_pcm snd_pcm_t;

class AlsaPlayback {
public:
    explicit AlsaPlayback(std::string device);
    ~AlsaPlayback();

    AlsaPlayback(const AlsaPlayback&) = delete;
    AlsaPlayback& operator=(const AlsaPlayback&) = delete;

    // True when the device is open (opening it now if it never was tried).
    bool open();
    // Plays the samples, in short blocking writes, until done or until
    // `stop` says so; false when the device failed and was closed.
    bool play(const std::vector<std::int16_t>& samples, const std::function<bool()>& stop);
    void close();

private:
    std::string device_;
    snd_pcm_t* pcm_ = nullptr;
    bool unavailable_ = false;
};
