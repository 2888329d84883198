#include "view/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

#include "engine/core/Sound.h"

namespace mf {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(AudioSynth::kSampleRate);

// Mono float samples in -1..1 while a clip is built.
using Wave = std::vector<float>;

size_t samplesFor(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

// A small fixed-seed generator so the noise is the same on every launch.
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

// Attack then exponential decay, in seconds from the note's start.
float envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float triangle(float phase) {
    return 2.0f * std::abs(2.0f * (phase - std::floor(phase + 0.5f))) - 1.0f;
}

void addTone(Wave& wave, float start, float length, float freq, float amplitude, float decay, bool bright) {
    size_t first = samplesFor(start);
    size_t count = samplesFor(length);
    if (wave.size() < first + count) wave.resize(first + count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float phase = freq * t;
        float voice =
            bright ? 0.7f * std::sin(kTau * phase) + 0.3f * std::sin(kTau * 2.0f * phase) : triangle(phase);
        // A short fade at the end so no note ends in a click.
        float tail = std::min(1.0f, static_cast<float>(count - i) / (0.005f * kRate));
        wave[first + i] += amplitude * voice * envelope(t, 0.004f, decay) * tail;
    }
}

// `seconds` of samples, each made by `sample(t, white)` from its time and a fresh value of
// the fixed-seed white noise.
template <class Sample>
Wave synthesise(float seconds, Sample sample) {
    Wave w(samplesFor(seconds));
    Noise noise;
    for (size_t i = 0; i < w.size(); ++i) w[i] = sample(static_cast<float>(i) / kRate, noise.next());
    return w;
}

Wave coin() {
    Wave w;
    addTone(w, 0.0f, 0.09f, 987.8f, 0.5f, 0.08f, true);
    addTone(w, 0.08f, 0.35f, 1318.5f, 0.5f, 0.12f, true);
    return w;
}

Wave complete() {
    Wave w;
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        float length = i == 3 ? 0.7f : 0.16f;
        addTone(w, 0.13f * static_cast<float>(i), length, notes[i], 0.35f, i == 3 ? 0.3f : 0.12f, false);
        addTone(w, 0.13f * static_cast<float>(i), length, notes[i] * 2.0f, 0.1f, 0.1f, true);
    }
    return w;
}

Wave fail() {
    Wave w;
    const float notes[] = {392.0f, 329.6f, 261.6f};
    for (int i = 0; i < 3; ++i) {
        float length = i == 2 ? 0.7f : 0.25f;
        addTone(w, 0.24f * static_cast<float>(i), length, notes[i], 0.4f, i == 2 ? 0.35f : 0.2f, false);
    }
    return w;
}

Wave bite() {
    float low = 0.0f;
    return synthesise(0.28f, [&low](float t, float white) {
        low += 0.25f * (white - low);
        float thumpFreq = 140.0f - 250.0f * t;
        float thump = std::sin(kTau * thumpFreq * t) * envelope(t, 0.002f, 0.06f);
        return 0.5f * low * envelope(t, 0.001f, 0.03f) + 0.6f * thump;
    });
}

Wave splash() {
    float low = 0.0f;
    return synthesise(0.7f, [&low](float t, float white) {
        // The filter closes as the splash settles: bright at the hit, dull at the end.
        float cutoff = 0.6f * std::exp(-t / 0.25f) + 0.05f;
        low += cutoff * (white - low);
        return 0.8f * low * envelope(t, 0.01f, 0.18f);
    });
}

Wave click() {
    Wave w;
    addTone(w, 0.0f, 0.04f, 1800.0f, 0.4f, 0.012f, true);
    return w;
}

// Three crunches a moment apart, each a burst of dull noise over a low knock.
Wave eat() {
    float low = 0.0f;
    return synthesise(0.9f, [&low](float t, float white) {
        float since = std::fmod(t, 0.3f);
        low += 0.35f * (white - low);
        float knock = std::sin(kTau * (110.0f - 120.0f * since) * since) * envelope(since, 0.002f, 0.04f);
        return (0.55f * low * envelope(since, 0.003f, 0.05f) + 0.4f * knock) * (1.0f - t / 1.2f);
    });
}

// One short wooden tick of the countdown's last seconds.
Wave tick() {
    Wave w;
    addTone(w, 0.0f, 0.09f, 880.0f, 0.45f, 0.03f, false);
    addTone(w, 0.0f, 0.05f, 1760.0f, 0.15f, 0.015f, true);
    return w;
}

// Drops falling off as the crocodile leaves the water: a few bright blips over soft noise.
Wave drip() {
    float low = 0.0f;
    Wave w = synthesise(0.45f, [&low](float t, float white) {
        low += 0.2f * (white - low);
        return 0.35f * low * envelope(t, 0.01f, 0.1f);
    });
    const float drops[][2] = {{0.05f, 1400.0f}, {0.16f, 1750.0f}, {0.27f, 1250.0f}};
    for (const auto& drop : drops) addTone(w, drop[0], 0.07f, drop[1], 0.18f, 0.02f, true);
    return w;
}

// A quiet loop of water and wind with a distant bird; both ends meet without a seam.
Wave ambient() {
    const float seconds = 4.0f;
    const size_t length = samplesFor(seconds);
    const size_t fade = samplesFor(0.25f);
    // A little more than the loop, so its start can be blended with what would follow its end.
    Wave raw(length + fade);
    Noise noise;
    float low = 0.0f;
    for (size_t i = 0; i < raw.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        low += 0.02f * (noise.next() - low);
        float swell = 0.75f + 0.25f * std::sin(kTau * t / seconds);
        raw[i] = 0.5f * low * swell;
    }
    Wave w(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(fade);
        w[i] = raw[i] * k + raw[length + i] * (1.0f - k);
    }
    Wave chirp;
    addTone(chirp, 0.0f, 0.08f, 2600.0f, 0.05f, 0.03f, true);
    addTone(chirp, 0.11f, 0.08f, 3100.0f, 0.04f, 0.03f, true);
    size_t at = samplesFor(1.3f);
    for (size_t i = 0; i < chirp.size() && at + i < w.size(); ++i) w[at + i] += chirp[i];
    return w;
}

}  // namespace

const std::vector<std::string>& AudioSynth::clipNames() {
    static const std::vector<std::string> names(kSoundClips.begin(), kSoundClips.end());
    return names;
}

std::vector<int16_t> AudioSynth::render(const std::string& clip) {
    Wave wave = clip == "coin"       ? coin()
                : clip == "complete" ? complete()
                : clip == "fail"     ? fail()
                : clip == "bite"     ? bite()
                : clip == "splash"   ? splash()
                : clip == "click"    ? click()
                : clip == "ambient"  ? ambient()
                : clip == "eat"      ? eat()
                : clip == "tick"     ? tick()
                : clip == "drip"     ? drip()
                                     : throw std::invalid_argument("unknown sound clip '" + clip + "'");
    std::vector<int16_t> stereo;
    stereo.reserve(wave.size() * 2);
    for (float s : wave) {
        auto value = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        stereo.push_back(value);
        stereo.push_back(value);
    }
    return stereo;
}

}  // namespace mf
