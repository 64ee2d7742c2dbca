#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"
#include "engine/render/MeshShape.h"

namespace engine {

// The unit mesh of each MeshShape, before a renderer's `size` scales it. The heightfield has no
// unit mesh (TerrainMesh builds it from its collider's grid), so it comes back empty.
class ShapeMeshes {
public:
    static MeshData Build(MeshShape shape);
};

}  // namespace engine
