#include "engine/anim/Damping.h"

namespace mf {

float dampToward(float current, float target, float& velocity, float dampTime, float dt) {
    if (!(dt > 0.0f)) return current;
    if (!(dampTime > 0.0f)) {
        velocity = 0.0f;
        return target;
    }
    // The spring's exact decay e^-x, with x = omega dt, approximated by a short series
    // that stays stable for any step length.
    float omega = 2.0f / dampTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float offset = current - target;
    float pull = (velocity + omega * offset) * dt;
    velocity = (velocity - omega * pull) * decay;
    float next = target + (offset + pull) * decay;
    // Never past the target: a critically damped spring does not overshoot.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

}  // namespace mf
