/*
 * Packs a mesh into GL buffers once, then draws ranges of instances of it. The constructor records
 * the vertex layout and the index buffer in a vertex array, but only enables the per-instance
 * attributes. draw() points those at the caller's instance buffer, so each call sets them anew.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "shell/render/GpuMesh.h"

#include <cstddef>
#include <utility>

namespace mf {

namespace {

// The vertex layout the shaders read: position, normal, colour, then per instance the
// model matrix's four columns and the tint.
struct PackedVertex {
    // The fields lie at bytes 0, 12 and 24, 28 in all. The offsets below follow a change here; the
    // component counts and types given to glVertexAttribPointer do not.
    float position[3];
    float normal[3];
    uint8_t color[4];
};

std::vector<PackedVertex> pack(const MeshData& data) {
    std::vector<PackedVertex> packed;
    packed.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices) {
        packed.push_back({{v.position.x, v.position.y, v.position.z},
                          {v.normal.x, v.normal.y, v.normal.z},
                          {v.color.r, v.color.g, v.color.b, v.color.a}});
    }
    return packed;
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount_(static_cast<GLsizei>(data.indices.size())), bounds_(boundingSphere(data.vertices)) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);

    std::vector<PackedVertex> packed = pack(data);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));

    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must still be bound here; draw() relies on
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    // A divisor of 1 moves these on once per instance instead of per vertex.
    for (GLuint attribute = 3; attribute <= 7; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(GLuint instances, size_t first, size_t count) const {
    if (count == 0 || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // GL 3.3 has no base instance: the per-instance attributes start at the range instead.
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // For example, first = 2 skips two whole instances; column 2 of the model then starts 32 bytes
    // further, after eight floats.
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, model) +
                                                      static_cast<size_t>(column) * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, tint)));
    // The null pointer is byte 0 of the vertex array's index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace mf
