#pragma once

#include <cstdint>
#include <string>

namespace mf {

// A small random source of our own (splitmix64), so a seeded animal makes the same moves on
// every machine and every headless run repeats exactly.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}

    // Seed and a name mixed, so two animals sharing a seed still wander apart.
    static uint64_t mix(int32_t seed, const std::string& name) {
        uint64_t h = 1469598103934665603ull ^ static_cast<uint32_t>(seed);
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high).
    float range(float low, float high) {
        float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }

private:
    uint64_t state_;
};

}  // namespace mf
