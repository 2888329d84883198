#pragma once

#include <array>
#include <vector>

#include "view/Mat4.h"

namespace mf {

struct MeshVertex;

// A ball that holds a mesh: what culling tests instead of its triangles.
struct Sphere {
    Vec3 centre;
    float radius = 0.0f;
};

// The ball around the vertices' box: not the smallest, but cheap and never too small.
Sphere boundingSphere(const std::vector<MeshVertex>& vertices);
// `local` carried by `world`: its centre moved, its radius grown by the longest axis's scale.
Sphere transformed(const Mat4& world, Sphere local);

// The six planes of a view and projection (perspective or orthographic), pointing inwards.
class Frustum {
public:
    enum class Side { Outside, Straddling, Inside };

    explicit Frustum(const Mat4& viewProj);
    Side classify(Sphere s) const;
    bool sees(Sphere s) const { return classify(s) != Side::Outside; }

private:
    struct Plane {
        Vec3 normal;
        float offset = 0.0f;  // dot(normal, p) + offset is the distance inside
    };
    std::array<Plane, 6> planes_;
};

}  // namespace mf
