#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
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
        recorder.setSoundSink({});
        recorder.setTiming(BeepTiming::Real);
        recorder.clear();
        FaultInjector::instance().clear();
        EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000));
    }

    BeepRecorder& recorder = BeepRecorder::instance();
};

TEST_F(BeepTest, RecordsEveryBeepInOrderAndSoundsItOnTheBeepingThread)
{
    std::vector<BeepRecord> sounded;
    std::vector<std::thread::id> soundThreads;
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

TEST_F(BeepTest, InstantTimingTakesNoTimeRealTimingTakesTheDuration)
{
    auto start = std::chrono::steady_clock::now();
    DosBeep(440, 5000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));

    recorder.setTiming(BeepTiming::Real);
    EXPECT_EQ(recorder.timing(), BeepTiming::Real);
    start = std::chrono::steady_clock::now();
    DosBeep(440, 40);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(BeepTest, FaultedBeepIsNeitherRecordedNorSounded)
{
    int sounded = 0;
    recorder.setSoundSink([&](ULONG, ULONG) { ++sounded; });
    FaultInjector::instance().failNext("DosBeep");
    EXPECT_NE(DosBeep(440, 10), NO_ERROR);
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(sounded, 0);
    EXPECT_EQ(DosBeep(440, 10), NO_ERROR);
    EXPECT_EQ(recorder.count(), 1u);
}

TEST_F(BeepTest, BeepsFromSeveralThreadsAreAllRecorded)
{
    std::mutex soundLock;
    int sounded = 0;
    recorder.setSoundSink([&](ULONG, ULONG) {
        std::lock_guard<std::mutex> guard(soundLock);
        ++sounded;
    });
    constexpr int kThreads = 4;
    constexpr int kBeeps = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kBeeps; ++i)
                DosBeep(100 + t, 1);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.count(), static_cast<std::size_t>(kThreads * kBeeps));
    EXPECT_EQ(sounded, kThreads * kBeeps);
}

} // namespace
