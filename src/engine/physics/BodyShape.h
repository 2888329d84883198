#pragma once

// Bullet types: for the physics folder's own sources only; its other headers keep them out.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/Node.h"

namespace mf {

// A collision shape with the offset of its centre in the object's frame.
struct BodyShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;  // the triangles a mesh shape points into
    Vec3 center;
};

}  // namespace mf
