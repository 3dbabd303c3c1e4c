/*
 * Drives DosBeep and checks the result on two sides: what the shared BeepRecorder has recorded,
 * and what reached the sink that a test plugs in. The fixture starts a test in instant timing
 * without a sink and puts real timing back afterwards, since the recorder outlives the test.
 * SoundingSpan, which decides whether a tone sounds or merges into the current one, is tested
 * alone with computed time points, so those cases need no waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/SoundingSpan.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/testing/FaultInjector.h"

namespace {

class BeepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder.clear();
        recorder.setTiming(BeepTiming::Instant);
        recorder.setSoundSink({});
    }

    void TearDown() override
    {
        // The sinks capture locals of the test body, which are gone by now, so the sink is dropped
        // before anything else.
        recorder.setSoundSink({});
        recorder.setTiming(BeepTiming::Real);
        recorder.clear();
        // A fault that was armed but never used up would otherwise strike a later test.
        FaultInjector::instance().clear();
        EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000));
    }

    BeepRecorder& recorder = BeepRecorder::instance();
};

TEST_F(BeepTest, RecordsEveryBeepInOrderAndSoundsItOnTheBeepingThread)
{
    std::vector<BeepRecord> sounded;
    std::vector<std::thread::id> soundThreads;
    // No lock is needed here: the sink runs on the thread that beeps, which the thread ids below
    // confirm.
    recorder.setSoundSink([&](ULONG f, ULONG d) {
        sounded.push_back({f, d});
        soundThreads.push_back(std::this_thread::get_id());
    });
    const std::vector<BeepRecord> expected{{440, 100}, {880, 50}, {1000, 0}};
    for (const BeepRecord& beep : expected)
        EXPECT_EQ(DosBeep(beep.frequency, beep.duration), NO_ERROR);

    EXPECT_EQ(recorder.beeps(), expected);
    EXPECT_EQ(recorder.count(), expected.size());
    EXPECT_EQ(sounded, expected);
    for (std::thread::id id : soundThreads)
        EXPECT_EQ(id, std::this_thread::get_id());

    recorder.clear();
    EXPECT_EQ(recorder.count(), 0u);
}

// A beep asked for in real timing sounds for its duration while the
// caller goes on at once.
TEST_F(BeepTest, ABeepNeverHoldsTheCaller)
{
    for (BeepTiming timing : {BeepTiming::Instant, BeepTiming::Real}) {
        recorder.setTiming(timing);
        auto start = std::chrono::steady_clock::now();
        // A call that waited for its tone would take 60 seconds and miss the 30 second limit,
        // which is still wide enough for a slow machine.
        EXPECT_EQ(DosBeep(440, 60000), NO_ERROR);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30000));
    }
    // The recorder is not cleared between the two timings, so one beep from each adds up to 2.
    EXPECT_EQ(recorder.count(), 2u);
}

// In real timing the beeps asked for while one sounds merge into it: the
// sink hears one, the record keeps them all. In instant timing nothing
// sounds for any time, so every beep reaches the sink.
TEST_F(BeepTest, BeepsWhileOneSoundsMergeIntoItAndAreStillRecorded)
{
    struct Case {
        BeepTiming timing;
        int sounded;
    };
    const Case cases[] = {{BeepTiming::Real, 1}, {BeepTiming::Instant, 5}};
    for (const Case& c : cases) {
        // If a long beep from earlier still counted as sounding, the first real-timing beep would
        // merge into it and the sink would hear 0 instead of 1.
        recorder.clear();
        recorder.setTiming(c.timing);
        int sounded = 0;
        recorder.setSoundSink([&](ULONG, ULONG) { ++sounded; });
        for (int i = 0; i < 5; ++i)
            DosBeep(60, 60000);
        EXPECT_EQ(sounded, c.sounded);
        EXPECT_EQ(recorder.beeps(), std::vector<BeepRecord>(5, BeepRecord{60, 60000}));
        EXPECT_EQ(recorder.count(), 5u);
    }
}

// A tone takes in what is asked for before it ends, and only that.
TEST(SoundingSpanTest, ATonePastItsEndLetsTheNextOneSound)
{
    using std::chrono::milliseconds;
    struct Step {
        int atMs;
        ULONG durationMs;
        bool sounds;
    };
    // The first tone covers 0 to 99 ms. Requests at 50 and 99 merge without lengthening it, so the
    // one at 100 sounds and lasts until 200. The zero-length tone at 200 sounds but ends at once,
    // which lets another start at the same moment; that one lasts until 230 and takes in the
    // request at 229.
    const Step steps[] = {
        {0, 100, true}, {50, 100, false}, {99, 500, false}, {100, 100, true},
        {150, 0, false}, {200, 0, true}, {200, 30, true}, {229, 10, false},
    };
    SoundingSpan span;
    SoundingSpan::Clock::time_point zero = SoundingSpan::Clock::now();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        EXPECT_EQ(span.start(step.durationMs, zero + milliseconds(step.atMs)), step.sounds);
    }
    span.reset();
    EXPECT_TRUE(span.start(100, zero + milliseconds(230)));
}

// The record keeps the latest beeps with their numbers and counts every
// one, however many there were.
TEST_F(BeepTest, HistoryIsBoundedAndTheCountExact)
{
    // Each beep's frequency is its own number, so with five beeps over the limit numbers 0 to 4
    // drop out and the oldest one kept has frequency 5.
    const std::size_t total = BeepRecorder::HISTORY_LIMIT + 5;
    for (std::size_t i = 0; i < total; ++i)
        DosBeep(static_cast<ULONG>(i), 1);
    EXPECT_EQ(recorder.count(), total);
    std::vector<BeepRecord> kept = recorder.beeps();
    ASSERT_EQ(kept.size(), BeepRecorder::HISTORY_LIMIT);
    EXPECT_EQ(kept.front().frequency, 5u);
    EXPECT_EQ(kept.back().frequency, total - 1);

    struct Case {
        std::size_t first;
        std::size_t size;
        ULONG firstFrequency;
    };
    // The argument of since() is a beep number counted from the last clear, not an index into the
    // kept list. Asking from 0 therefore starts at 5, the oldest kept, and asking at or past the
    // total gives an empty list.
    const Case cases[] = {
        {0, BeepRecorder::HISTORY_LIMIT, 5},
        {5, BeepRecorder::HISTORY_LIMIT, 5},
        {total - 2, 2, static_cast<ULONG>(total - 2)},
        {total, 0, 0},
        {total + 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<BeepRecord> since = recorder.since(c.first);
        ASSERT_EQ(since.size(), c.size);
        if (c.size > 0) {
            EXPECT_EQ(since.front().frequency, c.firstFrequency);
        }
    }
    recorder.clear();
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_TRUE(recorder.since(0).empty());
}

TEST_F(BeepTest, FaultedBeepIsNeitherRecordedNorSounded)
{
    int sounded = 0;
    recorder.setSoundSink([&](ULONG, ULONG) { ++sounded; });
    // The fault covers one call only, so the identical beep after it goes through and takes the
    // count from 0 to 1.
    FaultInjector::instance().failNext("DosBeep");
    EXPECT_NE(DosBeep(440, 10), NO_ERROR);
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(sounded, 0);
    EXPECT_EQ(DosBeep(440, 10), NO_ERROR);
    EXPECT_EQ(recorder.count(), 1u);
}

// Beeps from many threads at once are all counted; in real timing they
// merge into the first one's sound.
TEST_F(BeepTest, BeepsFromSeveralThreadsAreAllRecorded)
{
    struct Case {
        BeepTiming timing;
        ULONG duration;
        bool mergesAll;
    };
    constexpr int kThreads = 4;
    constexpr int kBeeps = 50;
    // 60000 ms outlasts the whole run, so in real timing all 200 beeps fall within the first one's
    // sound.
    const Case cases[] = {{BeepTiming::Instant, 1, false}, {BeepTiming::Real, 60000, true}};
    for (const Case& c : cases) {
        recorder.clear();
        recorder.setTiming(c.timing);
        // The sink is called from four threads at once, so the counter needs a lock; after the
        // joins it can be read without one.
        std::mutex soundLock;
        int sounded = 0;
        recorder.setSoundSink([&](ULONG, ULONG) {
            std::lock_guard<std::mutex> guard(soundLock);
            ++sounded;
        });
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, &c] {
                for (int i = 0; i < kBeeps; ++i)
                    DosBeep(100 + t, c.duration);
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(recorder.count(), static_cast<std::size_t>(kThreads * kBeeps));
        // This holds only while 200 beeps fit within HISTORY_LIMIT; the count above has no such
        // bound.
        EXPECT_EQ(recorder.beeps().size(), static_cast<std::size_t>(kThreads * kBeeps));
        EXPECT_EQ(sounded, c.mergesAll ? 1 : kThreads * kBeeps);
    }
}

} // namespace
