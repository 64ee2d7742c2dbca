#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

namespace engine {

// A mesh uploaded to the GPU: position, normal, colour and tint per vertex, drawn as a triangle
// list. Needs a current GL context for its whole life.
class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;
    int vertexCount() const { return vertexCount_; }

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    int vertexCount_ = 0;
};

}  // namespace engine
