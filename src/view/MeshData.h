#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec3.h"

namespace mf {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
};

// Triangles on the CPU, before they go to the GPU once.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);  // counter-clockwise seen from outside
};

// The primitive shapes at unit size (a 1x1x1 box, a sphere of diameter 1, ...), centred on the
// origin and faceted for the low-poly look. An unknown shape name throws std::invalid_argument.
MeshData makePrimitive(const std::string& shape, Color color = Color::white());

}  // namespace mf
