#include "view/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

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
    Wave w(samplesFor(0.28f));
    Noise noise;
    float low = 0.0f;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        low += 0.25f * (noise.next() - low);
        float thumpFreq = 140.0f - 250.0f * t;
        float thump = std::sin(kTau * thumpFreq * t) * envelope(t, 0.002f, 0.06f);
        w[i] = 0.5f * low * envelope(t, 0.001f, 0.03f) + 0.6f * thump;
    }
    return w;
}

Wave splash() {
    Wave w(samplesFor(0.7f));
    Noise noise;
    float low = 0.0f;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The filter closes as the splash settles: bright at the hit, dull at the end.
        float cutoff = 0.6f * std::exp(-t / 0.25f) + 0.05f;
        low += cutoff * (noise.next() - low);
        w[i] = 0.8f * low * envelope(t, 0.01f, 0.18f);
    }
    return w;
}

Wave click() {
    Wave w;
    addTone(w, 0.0f, 0.04f, 1800.0f, 0.4f, 0.012f, true);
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
    static const std::vector<std::string> names{"coin",   "complete", "fail",   "bite",
                                                "splash", "click",    "ambient"};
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
