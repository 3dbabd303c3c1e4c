#include "platform/view/AlsaPlayback.h"

#include <algorithm>

#include <alsa/asoundlib.h>

#include "platform/view/ToneSynth.h"

namespace {

constexpr unsigned LATENCY_US = 100000;
// Frames written at a time, so that a stop is heard within 10 ms.
constexpr snd_pcm_uframes_t CHUNK_FRAMES = ToneSynth::SAMPLE_RATE / 100;

// ALSA reports a missing card on stderr; a missing card only means silence.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaPlayback::AlsaPlayback(std::string device) : device_(std::move(device)) {}

AlsaPlayback::~AlsaPlayback()
{
    close();
}

// Tries the device once; a device that is missing or busy stays unused.
bool AlsaPlayback::open()
{
    if (pcm_)
        return true;
    if (unavailable_)
        return false;
    snd_lib_error_set_handler(quietAlsa);
    if (snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm_ = nullptr;
        unavailable_ = true;
        return false;
    }
    if (snd_pcm_nonblock(pcm_, 0) < 0 ||
        snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, ToneSynth::SAMPLE_RATE, 1,
                           LATENCY_US) < 0) {
        close();
        unavailable_ = true;
        return false;
    }
    return true;
}

// Writes the samples in chunks, then lets the device play out what it
// holds (or drops it when asked to stop).
bool AlsaPlayback::play(const std::vector<std::int16_t>& samples, const std::function<bool()>& stop)
{
    if (!pcm_)
        return false;
    snd_pcm_prepare(pcm_);
    std::size_t done = 0;
    while (done < samples.size() && !stop()) {
        snd_pcm_uframes_t frames = std::min<snd_pcm_uframes_t>(CHUNK_FRAMES, samples.size() - done);
        snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data() + done, frames);
        if (written < 0 && snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
            close();
            unavailable_ = true;
            return false;
        }
        if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    if (stop())
        snd_pcm_drop(pcm_);
    else
        snd_pcm_drain(pcm_);
    return true;
}

void AlsaPlayback::close()
{
    if (pcm_)
        snd_pcm_close(pcm_);
    pcm_ = nullptr;
}
