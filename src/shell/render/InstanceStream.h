#pragma once

#include <cstddef>
#include <vector>

#include "shell/render/Gl.h"
#include "shell/render/GpuMesh.h"

namespace mf {

// One pass's instances, uploaded once per frame into one buffer that keeps its storage: it
// only grows, and is refilled in place otherwise. Each pass has its own, so refilling one
// never waits on the GPU still reading another.
class InstanceStream {
public:
    InstanceStream();
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    void upload(const std::vector<MeshInstance>& instances);
    GLuint buffer() const { return buffer_; }

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;  // instances
};

}  // namespace mf
