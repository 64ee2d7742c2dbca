#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// A mesh uploaded to the GPU: position, normal, colour and tint per vertex (attributes 0 to 3),
// drawn as a triangle list through indices: a fixed mesh's to corners its faces share
// (SharedCorners), a changing mesh's to the vertices it is told to draw. Needs a current GL context
// for its whole life.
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
    // Overwrites the vertices from `firstVertex` on with `vertices`, which must fit in the mesh; a
    // changing mesh only.
    void Replace(size_t firstVertex, std::span<const MeshVertex> vertices);
    // Draws from now on only the triangles of `vertices`, indices into the mesh (three a triangle,
    // no more than the mesh has vertices); a changing mesh only. A changing mesh draws all of its
    // vertices until told otherwise.
    void DrawOnly(std::span<const uint32_t> vertices);

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    unsigned indexBuffer_ = 0;
    int vertexCount_ = 0;          // of the triangle list drawn: three per triangle
    size_t changingVertices_ = 0;  // a changing mesh's vertices, the most it can draw; 0 for a fixed one
};

}  // namespace engine
