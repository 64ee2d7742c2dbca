#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstddef>
#include <span>

namespace engine {

class DeformableSurface;

// The ground of a DeformableSurface in its object's space (before the object's scale): a pair of
// flat-shaded triangles per cell, the rows of cells one after the other along +Z, so that a row can
// be made again on its own when its heights move. Sunk ground is a little darker, as wet earth is.
class SurfaceMesh {
public:
    static constexpr size_t kVerticesPerCell = 6;

    static size_t VerticesPerRow(const DeformableSurface& surface);
    // Every row; empty for a surface not built.
    static MeshData Build(const DeformableSurface& surface);
    // Writes row `cellRow` (0 at -Z) into `out`, which holds VerticesPerRow vertices.
    static void BuildRow(const DeformableSurface& surface, int cellRow, std::span<MeshVertex> out);
};

}  // namespace engine
