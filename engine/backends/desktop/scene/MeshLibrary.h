#pragma once

#include "engine/backends/desktop/gl/GlMesh.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshShape.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class HeightfieldCollider;
struct MeshItem;

// The GPU meshes the renderer draws: one unit mesh per shape, built the first time it is drawn, and
// one mesh per heightfield, rebuilt when its grid changes. Needs a current GL context.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();

    // The mesh `item` is drawn with.
    const GlMesh& Of(const MeshItem& item);
    const GlMesh& Shape(MeshShape shape);
    // The mesh of `field` drawn at the object's world `scale`.
    const GlMesh& Terrain(const HeightfieldCollider& field, glm::vec3 scale);
    // Drops the meshes of heightfields not drawn since the last sweep; called once a frame.
    void Sweep();

private:
    struct TerrainEntry {
        Ref<HeightfieldCollider> field;
        uint64_t signature = 0;
        std::unique_ptr<GlMesh> mesh;
        bool used = false;
    };

    static constexpr size_t kShapeCount = static_cast<size_t>(MeshShape::Coin) + 1;
    std::array<std::unique_ptr<GlMesh>, kShapeCount> shapes_;
    std::vector<TerrainEntry> terrains_;
};

}  // namespace engine
