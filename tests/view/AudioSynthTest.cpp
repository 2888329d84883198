/*
 * Checks synthesised sound by its raw 16-bit samples, without playing anything. Each named clip is
 * rendered and tested for length, equal channels, loudness and repeatability; the ambient loop is
 * also compared with other clips and across its loop point. Loudness in both places comes from
 * measure().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CaseName.h"
#include "view/AudioSynth.h"

namespace mf {
namespace {

struct Level {
    int peak = 0;
    double rms = 0.0;
};

// Takes both channels together: {3, -4} gives a peak of 4 and an rms of sqrt(25 / 2), about 3.54.
// The samples must not be empty, or the mean would be 0 / 0.
Level measure(const std::vector<int16_t>& samples) {
    Level level;
    double sum = 0.0;
    for (int16_t s : samples) {
        // As an int, -32768 has the absolute value 32768, which int16_t could not hold.
        level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    level.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return level;
}

class Clip : public testing::TestWithParam<std::string> {};

TEST_P(Clip, IsAnAudibleStereoClipThatDoesNotClip) {
    std::vector<int16_t> samples = AudioSynth::render(GetParam());
    // Stops here on an empty clip, before measure() would divide by zero.
    ASSERT_FALSE(samples.empty());
    ASSERT_EQ(samples.size() % 2, 0u);
    const size_t frames = samples.size() / 2;  // two channels
    double seconds = static_cast<double>(frames) / AudioSynth::kSampleRate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 5.0);
    for (size_t i = 0; i < samples.size(); i += 2)
        ASSERT_EQ(samples[i], samples[i + 1]) << "channels differ at " << i;
    Level level = measure(samples);
    EXPECT_GT(level.peak, 1000) << "too quiet to hear";
    EXPECT_LT(level.peak, 32767) << "reaches full scale: it clips";
    EXPECT_EQ(samples, AudioSynth::render(GetParam())) << "the same clip twice must be the same";
}

// The cases come from clipNames(), so a clip added to that list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Sounds, Clip, testing::ValuesIn(AudioSynth::clipNames()), worded());

TEST(AudioSynth, AmbientLoopIsQuietAndSeamless) {
    std::vector<int16_t> ambient = AudioSynth::render("ambient");
    Level quiet = measure(ambient);
    for (const char* name : {"coin", "complete", "fail", "bite", "splash"}) {
        EXPECT_LT(quiet.rms, measure(AudioSynth::render(name)).rms / 2) << "ambient louder than " << name;
    }
    // The loop point: the last sample runs into the first without a jump bigger than the
    // clip's usual sample-to-sample step.
    int largestStep = 0;
    // Steps by two to stay on one channel; neighbouring samples belong to the two sides of one
    // frame.
    for (size_t i = 2; i < ambient.size(); i += 2) {
        largestStep = std::max(largestStep, std::abs(ambient[i] - ambient[i - 2]));
    }
    // The last frame's first channel is at size() - 2, the same channel as front().
    EXPECT_LE(std::abs(ambient.front() - ambient[ambient.size() - 2]), largestStep);
}

TEST(AudioSynth, UnknownClipIsRefused) {
    EXPECT_THROW(AudioSynth::render("moo"), std::invalid_argument);
}

}  // namespace
}  // namespace mf
