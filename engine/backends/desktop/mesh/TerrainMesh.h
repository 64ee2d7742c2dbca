#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <glm/vec3.hpp>

namespace engine {

class HeightfieldCollider;

// The ground surface of a heightfield in its object's space (before the object's scale), one
// flat-shaded pair of triangles per cell. Cells steep at the object's `scale` take a rockier shade.
// Empty for a grid too small or with too few heights to make a cell.
class TerrainMesh {
public:
    static MeshData Build(const HeightfieldCollider& field, glm::vec3 scale);
};

}  // namespace engine
