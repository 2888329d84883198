#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mf {

// The game's sounds, made by our own code at start-up: no sound files ship.
class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The clip names scenes may use, in a fixed order.
    static const std::vector<std::string>& clipNames();

    // Stereo, interleaved, signed 16-bit at kSampleRate. Deterministic: the same clip twice
    // is the same samples. An unknown name throws std::invalid_argument.
    static std::vector<int16_t> render(const std::string& clip);
};

}  // namespace mf
