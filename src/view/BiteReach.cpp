/*
 * Picks the prey by ground distance in one pass, shrinking the reach to each prey it accepts, so
 * the nearest wins and a tie goes to the later index.
 */
#include "view/BiteReach.h"

#include <cmath>

namespace mf {

std::optional<size_t> preyInReach(Vec3 crocodile, Vec3 facing, const std::vector<Vec3>& prey) {
    Vec3 ahead = Vec3{facing.x, 0.0f, facing.z}.normalized();
    const float widest = std::cos(kBiteHalfAngle * 3.14159265f / 180.0f);
    std::optional<size_t> best;
    float nearest = kBiteReach;
    for (size_t i = 0; i < prey.size(); ++i) {
        Vec3 to = prey[i] - crocodile;
        to.y = 0.0f;
        float distance = to.length();
        if (distance > nearest) continue;
        // The cone, a cosine of at least 0.5, counts only beyond 1.6 metres, which also keeps the
        // division from a zero distance.
        if (distance > kBiteAround && dot(to / distance, ahead) < widest) continue;
        nearest = distance;
        best = i;
    }
    return best;
}

}  // namespace mf
