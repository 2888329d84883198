/*
 * Keeps a pass's instances in one GL buffer whose name stays the same while its storage grows.
 */
#include "shell/render/InstanceStream.h"

#include <algorithm>

namespace mf {

InstanceStream::InstanceStream() {
    glGenBuffers(1, &buffer_);
}

InstanceStream::~InstanceStream() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceStream::upload(const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    if (instances.size() > capacity_) {
        // Counted in instances: from 10, a need of 11 gives 20, a need of 50 gives 50. The old
        // contents are dropped, as all is rewritten below.
        capacity_ = std::max(instances.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace mf
