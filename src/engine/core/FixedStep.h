#pragma once

#include <cstdint>

namespace mf {

// The physics steps one frame runs: whole 0.02 s steps out of what has gathered, the
// rest kept for the next frame. All in microseconds of game time.
struct FixedSteps {
    int steps = 0;
    int64_t remainderUs = 0;
    friend bool operator==(const FixedSteps&, const FixedSteps&) = default;
};

inline constexpr int64_t kFixedStepUs = 20000;
// A stall never runs a burst of steps: a longer frame counts as this long.
inline constexpr int64_t kMaxFrameUs = 200000;

// A frame's length clamped to 0..kMaxFrameUs.
int64_t clampFrame(int64_t frameUs);
FixedSteps fixedSteps(int64_t accumulatorUs, int64_t frameUs, int64_t stepUs = kFixedStepUs);

}  // namespace mf
