#pragma once

#include "engine/backends/desktop/gl/MeshInstance.h"

#include <cstddef>
#include <vector>

namespace engine {

// The GL buffer the instanced draws of a pass read their copies from, refilled for each pass. Its
// storage grows to the busiest pass and is then reused. Needs a current GL context for its whole life.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Replaces the buffer's contents; draws issued before keep reading what they were given.
    void Upload(const std::vector<MeshInstance>& instances);
    unsigned id() const { return buffer_; }
    static size_t ByteOffsetOf(size_t instance) { return instance * sizeof(MeshInstance); }

private:
    unsigned buffer_ = 0;
    size_t capacityBytes_ = 0;
};

}  // namespace engine
