#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class DeformableSurface;

// The ground of a DeformableSurface in its object's space (before the object's scale): flat-shaded
// triangles, the rows of cells one after the other along +Z with room for a pair per cell, so that a
// row can be made again on its own when heights move. A run of level cells takes only the triangles
// its edges need to meet the rows beside it; the room left over holds triangles of no size. Sunk
// ground is a little darker, as wet earth is.
class SurfaceMesh {
public:
    static constexpr size_t kVerticesPerCell = 6;

    static size_t VerticesPerRow(const DeformableSurface& surface);
    // Every row; empty for a surface not built. `rowLengths`, when given one per row, receives what
    // BuildRow returns for each.
    static MeshData Build(const DeformableSurface& surface, std::span<uint32_t> rowLengths = {});
    // Writes row `cellRow` (0 at -Z) into `out`, which holds VerticesPerRow vertices. It depends on the
    // heights of the rows of cells beside it as well. Returns how many vertices from the row's start
    // have a size; the rest need not be drawn.
    static uint32_t BuildRow(const DeformableSurface& surface, int cellRow, std::span<MeshVertex> out);
};

}  // namespace engine
