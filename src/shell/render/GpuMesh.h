#pragma once

#include <cstdint>
#include <vector>

#include "shell/render/Gl.h"
#include "view/Frustum.h"
#include "view/Mat4.h"
#include "view/MeshData.h"

namespace mf {

// One instance of a mesh: its world matrix and a tint that multiplies the vertex colours.
struct MeshInstance {
    Mat4 model;
    float tint[4] = {1, 1, 1, 1};
};

// A mesh uploaded once; drawn many times in one instanced call, its instances read from a
// range of a pass's instance buffer.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // `count` instances from the `first` in `instances` (a buffer of MeshInstance).
    void draw(GLuint instances, size_t first, size_t count) const;
    // The ball around the mesh in its own frame, for culling.
    Sphere bounds() const { return bounds_; }
    size_t triangles() const { return static_cast<size_t>(indexCount_) / 3; }

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    Sphere bounds_;
};

}  // namespace mf
