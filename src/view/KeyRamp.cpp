/*
 * Moves a key's push toward its wanted value, at most one step per call.
 */
#include "view/KeyRamp.h"

#include <algorithm>
#include <cmath>

namespace mf {

float rampedKey(float current, float wanted, float dt, float rampSeconds) {
    if (wanted == 0.0f || current * wanted < 0.0f) current = 0.0f;
    if (wanted == 0.0f) return 0.0f;
    // With dt 0.1 and a ramp of 0.5, each call adds a fifth.
    float step =
        rampSeconds > 0.0f ? std::max(dt, 0.0f) / rampSeconds * std::fabs(wanted) : std::fabs(wanted);
    float grown = std::min(std::fabs(current) + step, std::fabs(wanted));
    return std::copysign(grown, wanted);
}

}  // namespace mf
