#pragma once

#include <cstdint>
#include <vector>

#include "shell/render/Gl.h"
#include "view/Mat4.h"
#include "view/MeshData.h"

namespace mf {

// One instance of a mesh: its world matrix and a tint that multiplies the vertex colours.
struct MeshInstance {
    Mat4 model;
    float tint[4] = {1, 1, 1, 1};
};

// A mesh uploaded once; drawn many times in one instanced call.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw(const std::vector<MeshInstance>& instances) const;

    // Draw calls and triangles of every mesh drawn since the counts were last taken.
    struct Counts {
        int64_t drawCalls = 0;
        int64_t triangles = 0;
    };
    static Counts takeCounts();

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace mf
