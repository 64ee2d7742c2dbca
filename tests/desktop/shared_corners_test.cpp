#include "engine/backends/desktop/mesh/MeshBuilder.h"
#include "engine/backends/desktop/mesh/ShapeMeshes.h"
#include "engine/backends/desktop/mesh/SharedCorners.h"
#include "engine/backends/desktop/mesh/TerrainMesh.h"
#include "engine/physics/HeightfieldCollider.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

bool SameLook(const MeshVertex& a, const MeshVertex& b) {
    return a.normal == b.normal && a.color == b.color && a.tint == b.tint && a.sunlight == b.sunlight;
}

// Every triangle drawn through the indices is the original's: the same corners in the same
// cyclic order (so the same winding), ending on a corner with the original last corner's look,
// the only one a flat-shaded face is drawn with.
void ExpectSameTriangles(const MeshData& triangles, const SharedCorners& shared) {
    ASSERT_EQ(shared.indices.size(), triangles.vertices.size());
    for (const uint32_t index : shared.indices) ASSERT_LT(index, shared.vertices.size());
    for (size_t t = 0; t < shared.indices.size(); t += 3) {
        SCOPED_TRACE("triangle " + std::to_string(t / 3));
        const MeshVertex& last = shared.vertices[shared.indices[t + 2]];
        EXPECT_TRUE(SameLook(last, triangles.vertices[t + 2]));
        int rotations = 0;
        for (size_t turn = 0; turn < 3; ++turn) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k)
                same = same && shared.vertices[shared.indices[t + k]].position ==
                                   triangles.vertices[t + (k + turn) % 3].position;
            rotations += same ? 1 : 0;
        }
        EXPECT_GE(rotations, 1);
    }
}

TEST(DesktopSharedCorners, EveryShapeAndTerrainDrawsItsOwnTrianglesFromFewerCorners) {
    std::vector<std::pair<std::string, MeshData>> meshes;
    for (int i = 0; i <= static_cast<int>(MeshShape::Coin); ++i) {
        if (static_cast<MeshShape>(i) == MeshShape::Heightfield) continue;
        meshes.emplace_back("shape " + std::to_string(i), ShapeMeshes::Build(static_cast<MeshShape>(i)));
    }
    TestWorld w;
    HeightfieldCollider& field = w.world.CreateObject("Terrain").AddComponent<HeightfieldCollider>();
    field.columns = 4;
    field.rows = 3;
    field.heights = {0.0f, 1.0f, 0.0f, 2.0f, 0.5f, 2.0f, 0.5f, 1.0f, 0.0f, 0.0f, 3.0f, 1.0f};
    meshes.emplace_back("terrain", TerrainMesh::Build(field, glm::vec3(1.0f)));

    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        const SharedCorners shared = SharedCorners::From(mesh);
        ExpectSameTriangles(mesh, shared);
        // A box's 36 corners become 14, a tree's 282 become 99; a lone quad or small terrain shares less.
        EXPECT_LE(shared.vertices.size() * 3, mesh.vertices.size() * 2);
    }
}

TEST(DesktopSharedCorners, AFaceOfEachColourKeepsItsColourWhereFacesMeet) {
    // Two boxes of different paint sharing the corners of a face: neither takes the other's paint.
    MeshData mesh;
    MeshBuilder builder(mesh);
    builder.SetPaint({1.0f, 0.0f, 0.0f});
    builder.Box(MeshBuilder::Place({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
    builder.SetPaint({0.0f, 0.0f, 1.0f});
    builder.Box(MeshBuilder::Place({1.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
    const SharedCorners shared = SharedCorners::From(mesh);
    ExpectSameTriangles(mesh, shared);
    // One box alone takes 14 corners; where the two meet, the second uses the first's.
    EXPECT_LT(shared.vertices.size(), 2u * 14u);
}

}  // namespace
}  // namespace engine::testing
