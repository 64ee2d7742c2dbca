#pragma once

#include "engine/backends/desktop/gl/GlMesh.h"
#include "engine/backends/desktop/mesh/MeshData.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshShape.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class DeformableSurface;
class HeightfieldCollider;
struct MeshItem;

// The GPU meshes the renderer draws: one unit mesh per shape, built the first time it is drawn; one
// mesh per heightfield, rebuilt when its grid changes; one mesh per soft surface, made when it is
// first drawn and then redone row by row where its heights moved, without allocating. A grid's mesh
// lives as long as its grid. Needs a current GL context.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();

    // The mesh `item` is drawn with.
    const GlMesh& Of(const MeshItem& item);
    const GlMesh& Shape(MeshShape shape);
    // The mesh of `field` drawn at the object's world `scale`.
    const GlMesh& Terrain(const HeightfieldCollider& field, glm::vec3 scale);
    const GlMesh& Surface(const DeformableSurface& surface);
    // Drops the meshes of heightfields and surfaces destroyed; called once a frame.
    void Sweep();

private:
    struct TerrainEntry {
        Ref<HeightfieldCollider> field;
        uint64_t signature = 0;
        std::unique_ptr<GlMesh> mesh;
    };
    struct SurfaceEntry {
        Ref<DeformableSurface> surface;
        uint64_t revision = 0;  // of the surface, as last drawn
        int columns = 0;        // the grid the mesh was made for
        int rows = 0;
        std::unique_ptr<GlMesh> mesh;
        std::vector<MeshVertex> row;       // where a row is made again before it is uploaded
        std::vector<uint32_t> rowLengths;  // the vertices each row draws from its start
        std::vector<uint32_t> drawn;       // those vertices, with room for every vertex of the mesh
    };

    static void CatchUp(const DeformableSurface& surface, SurfaceEntry& entry);
    // Has the mesh draw each row's vertices that have a size, and none of the room after them.
    static void DrawRowsOnly(SurfaceEntry& entry);

    static constexpr size_t kShapeCount = static_cast<size_t>(MeshShape::Coin) + 1;
    std::array<std::unique_ptr<GlMesh>, kShapeCount> shapes_;
    std::vector<TerrainEntry> terrains_;
    std::vector<SurfaceEntry> surfaces_;
};

}  // namespace engine
