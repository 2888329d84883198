#pragma once

namespace mf {

// Moves `current` toward `target` like a critically damped spring that needs about
// `dampTime` seconds to settle; `velocity` carries the spring's speed between calls.
// A dampTime of 0 lands on the target; a step of 0 seconds changes nothing.
float dampToward(float current, float target, float& velocity, float dampTime, float dt);

}  // namespace mf
