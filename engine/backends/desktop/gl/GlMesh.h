#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstddef>

namespace engine {

// A mesh uploaded to the GPU: position, normal, colour and tint per vertex (attributes 0 to 3),
// drawn as a triangle list. Needs a current GL context for its whole life.
class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws `count` copies, placed by the MeshInstance records that start `firstByte` into the GL
    // buffer `instances`: the model matrix as attributes 4 to 7, the normal columns 8 to 10, the
    // colour 11.
    void DrawInstances(unsigned instances, size_t firstByte, int count) const;
    int vertexCount() const { return vertexCount_; }

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    int vertexCount_ = 0;
};

}  // namespace engine
