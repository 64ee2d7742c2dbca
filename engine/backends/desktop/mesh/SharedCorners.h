#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstdint>
#include <vector>

namespace engine {

// A flat-shaded triangle list drawn through indices, with far fewer corners to shade. The renderer
// hands a face's normal and paint on flat, from the triangle's last corner, and interpolates only
// positions; so a corner can serve every triangle that meets there, and need carry the right
// normal and paint only for the triangles it comes last in. Each triangle keeps its corners' order
// up to a rotation (so its winding), and its last corner the paint and normal of the original last.
struct SharedCorners {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    static SharedCorners From(const MeshData& triangles);
};

}  // namespace engine
