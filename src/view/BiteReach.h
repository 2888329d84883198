#pragma once

#include <optional>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

// How near a prey must be, and how nearly ahead, for the crocodile to get it now: walking
// on into it brings its trigger volume onto the prey's, which is what eats it. The marker
// that shows it changes nothing of that rule.
inline constexpr float kBiteReach = 2.5f;       // metres between the two, on the ground, ahead
inline constexpr float kBiteHalfAngle = 60.0f;  // degrees either side of where it faces
inline constexpr float kBiteAround = 1.6f;      // metres within which a turn on the spot gets it

// The prey a bite would reach now (an index into `prey`): the nearest of those in reach
// ahead or close by on any side; none when no prey is.
std::optional<size_t> preyInReach(Vec3 crocodile, Vec3 facing, const std::vector<Vec3>& prey);

}  // namespace mf
