#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Vec3.h"

namespace mf {

using Triangle = std::array<Vec3, 3>;

// The surface of a low-poly primitive ("box", "sphere", "cylinder", "cone", "capsule")
// as triangles, centred on the origin and stretched to `size` (the full extents along x,
// y and z, as the renderer draws it). Throws GameError for another shape name.
std::vector<Triangle> shapeMesh(const std::string& shape, Vec3 size);

}  // namespace mf
