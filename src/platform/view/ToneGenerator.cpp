#include "platform/view/ToneGenerator.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/dos/SoundingSpan.h"
#include "platform/view/AlsaPlayback.h"
#include "platform/view/ToneSynth.h"

namespace {

constexpr std::size_t QUEUE_LIMIT = 32;

struct Tone {
    ULONG frequency;
    ULONG durationMs;
};

}  // namespace

struct ToneGenerator::Shared {
    std::string device;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Tone> tones;
    SoundingSpan sounding;
    bool stopping = false;
    bool finished = false;
    std::condition_variable finishedCv;
};

ToneGenerator::ToneGenerator(std::string device) : shared_(std::make_shared<Shared>())
{
    shared_->device = std::move(device);
    worker_ = std::thread(run, shared_);
}

// Tells the worker to stop and waits for it, but not for long.
ToneGenerator::~ToneGenerator()
{
    std::unique_lock<std::mutex> guard(shared_->lock);
    shared_->stopping = true;
    shared_->wake.notify_all();
    bool finished = shared_->finishedCv.wait_for(guard, std::chrono::milliseconds(STOP_WAIT_MS),
                                                 [this] { return shared_->finished; });
    guard.unlock();
    // A device that hangs must not hang the program: the worker keeps what
    // it needs and is left to end on its own.
    if (finished)
        worker_.join();
    else
        worker_.detach();
}

// A tone is queued only when none sounds (by the clock) at the moment.
bool ToneGenerator::play(ULONG frequency, ULONG durationMs)
{
    std::lock_guard<std::mutex> guard(shared_->lock);
    if (shared_->stopping || shared_->tones.size() >= QUEUE_LIMIT || !shared_->sounding.start(durationMs))
        return false;
    shared_->tones.push_back(Tone{frequency, durationMs});
    shared_->wake.notify_all();
    return true;
}

// The worker: plays the queued tones one after the other until stopped.
void ToneGenerator::run(std::shared_ptr<Shared> shared)
{
    AlsaPlayback device(shared->device);
    std::function<bool()> stopping = [&shared] {
        std::lock_guard<std::mutex> guard(shared->lock);
        return shared->stopping;
    };
    for (;;) {
        Tone tone;
        {
            std::unique_lock<std::mutex> guard(shared->lock);
            shared->wake.wait(guard, [&shared] { return shared->stopping || !shared->tones.empty(); });
            if (shared->stopping)
                break;
            tone = shared->tones.front();
            shared->tones.pop_front();
        }
        if (device.open())
            device.play(ToneSynth::sine(tone.frequency, tone.durationMs), stopping);
    }
    device.close();
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->finished = true;
    shared->finishedCv.notify_all();
}
