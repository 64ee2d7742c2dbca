#include "engine/backends/desktop/gl/InstanceBuffer.h"

#include "engine/backends/desktop/gl/GlApi.h"

namespace engine {

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Upload(const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacityBytes_) capacityBytes_ = bytes * 2;
    // New storage for every pass, so the driver never waits for draws still reading the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

}  // namespace engine
