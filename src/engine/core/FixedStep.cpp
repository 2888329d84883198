/*
 * Splits gathered game time into whole steps and a remainder: 15000 + 30000 at a step of 20000
 * gives 2 and 5000.
 */
#include "FixedStep.h"

#include <algorithm>

namespace mf {

int64_t clampFrame(int64_t frameUs) {
    return std::clamp<int64_t>(frameUs, 0, kMaxFrameUs);
}

FixedSteps fixedSteps(int64_t accumulatorUs, int64_t frameUs, int64_t stepUs) {
    int64_t total = std::max<int64_t>(accumulatorUs, 0) + std::max<int64_t>(frameUs, 0);
    // Avoids dividing by zero and keeps all the time as remainder.
    if (stepUs <= 0) return {0, total};
    return {static_cast<int>(total / stepUs), total % stepUs};
}

}  // namespace mf
