#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstddef>
#include <span>

namespace engine {

// A mesh uploaded to the GPU: position, normal, colour and tint per vertex (attributes 0 to 3),
// drawn as a triangle list. Needs a current GL context for its whole life.
class GlMesh {
public:
    enum class Usage { Fixed, Changing };  // a changing mesh has parts of it replaced now and then

    explicit GlMesh(const MeshData& mesh, Usage usage = Usage::Fixed);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws `count` copies, placed by the MeshInstance records that start `firstByte` into the GL
    // buffer `instances`: the model matrix as attributes 4 to 7, the normal columns 8 to 10, the
    // colour 11.
    void DrawInstances(unsigned instances, size_t firstByte, int count) const;
    // Overwrites the vertices from `firstVertex` on with `vertices`, which must fit in the mesh.
    void Replace(size_t firstVertex, std::span<const MeshVertex> vertices);
    int vertexCount() const { return vertexCount_; }

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    int vertexCount_ = 0;
};

}  // namespace engine
