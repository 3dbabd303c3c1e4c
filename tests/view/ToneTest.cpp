// Beep tones: the samples have the beep's length and pitch, tones do not
// pile up, and a machine without a sound device stays silent without
// failing or hanging.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/view/ToneGenerator.h"
#include "platform/view/ToneSynth.h"

namespace {

int signChanges(const std::vector<std::int16_t>& samples)
{
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++changes;
    }
    return changes;
}

TEST(ToneTest, SamplesHaveTheBeepsLengthAndPitch)
{
    struct Case {
        ULONG frequency;
        ULONG durationMs;
    };
    const Case cases[] = {{60, 100}, {440, 250}, {1000, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        std::vector<std::int16_t> samples = ToneSynth::sine(c.frequency, c.durationMs);
        ASSERT_EQ(samples.size(), c.durationMs * ToneSynth::SAMPLE_RATE / 1000);
        int cycles = signChanges(samples) / 2;
        int expected = static_cast<int>(c.frequency * c.durationMs / 1000);
        EXPECT_NEAR(cycles, expected, 1);
        EXPECT_LE(std::abs(samples.front()), 1);
        EXPECT_LE(std::abs(samples.back()), 200) << "the tone must fade out";
    }
}

TEST(ToneTest, InaudibleFrequenciesAreSilence)
{
    for (ULONG frequency : {0u, ToneSynth::SAMPLE_RATE / 2, 40000u}) {
        std::vector<std::int16_t> samples = ToneSynth::sine(frequency, 20);
        EXPECT_EQ(samples.size(), 20 * ToneSynth::SAMPLE_RATE / 1000);
        EXPECT_EQ(signChanges(samples), 0);
    }
}

// Tones asked for while one sounds merge into it instead of queueing.
TEST(ToneTest, ToneAskedWhileOneSoundsMergesIntoIt)
{
    ToneGenerator tones("vorlix_no_such_device");
    EXPECT_TRUE(tones.play(60, 60000));
    for (ULONG frequency : {60u, 880u})
        EXPECT_FALSE(tones.play(frequency, 100));
}

TEST(ToneTest, MissingDeviceIsSilentAndStops)
{
    ToneGenerator tones("vorlix_no_such_device");
    for (int i = 0; i < 100; ++i)
        tones.play(440, 50);
}

}  // namespace
