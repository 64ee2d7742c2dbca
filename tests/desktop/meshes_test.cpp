/*
 * Builds meshes on the CPU and checks their geometry without drawing anything. Fixed shapes come
 * from ShapeMeshes, terrain from a HeightfieldCollider and soft ground from a DeformableSurface,
 * and all of them arrive as plain triangle lists, three vertices to a triangle. The shape tests
 * walk the MeshShape values and look at bounds, winding and sunlight. The soft ground tests press
 * dents into a surface, rebuild the whole mesh or single rows, and compare the result with the
 * surface's own heights.
 */
#include "engine/backends/desktop/mesh/ShapeMeshes.h"
#include "engine/backends/desktop/mesh/SurfaceMesh.h"
#include "engine/backends/desktop/mesh/TerrainMesh.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/render/DeformableSurface.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

// The loops below run from 0 up to this value, so a shape added after Coin goes unchecked until
// this moves with it.
constexpr MeshShape kLast = MeshShape::Coin;

// Starts inside out, with min above max on every axis, so the first vertex sets both ends. An
// empty mesh leaves it that way.
struct Extent {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Extent ExtentOf(const MeshData& mesh) {
    Extent e;
    for (const MeshVertex& v : mesh.vertices) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

// Centred shapes fill the unit cube around the origin; models stand on the origin inside it.
bool Standing(MeshShape shape) {
    // Relies on the order of the enum: a shape added after Bus counts as standing unless it is
    // excluded here.
    return shape >= MeshShape::Bus && shape != MeshShape::Wheel && shape != MeshShape::Arrow &&
           shape != MeshShape::Coin;
}

TEST(DesktopMeshes, EveryShapeFitsItsUnitBoxAndItsFacesMatchTheirWinding) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        const auto shape = static_cast<MeshShape>(i);
        // Terrain has no fixed shape to build; its mesh comes from a collider in a later test.
        if (shape == MeshShape::Heightfield) continue;
        SCOPED_TRACE(i);
        const MeshData mesh = ShapeMeshes::Build(shape);
        ASSERT_FALSE(mesh.vertices.empty());
        // Must stop the test on failure, since the loop reads t + 1 and t + 2 without a bounds
        // check.
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        for (size_t t = 0; t < mesh.vertices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices[t];
            const MeshVertex& b = mesh.vertices[t + 1];
            const MeshVertex& c = mesh.vertices[t + 2];
            // The renderer culls by winding, so the winding must agree with the normal it lights by.
            const glm::vec3 winding =
                glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            // A dot product of 0.999 allows about 2.6 degrees between the two. A triangle without
            // area fails as well, because normalizing its zero cross product gives NaN and no
            // comparison with NaN holds.
            ASSERT_GT(glm::dot(winding, a.normal), 0.999f);
        }
        const Extent e = ExtentOf(mesh);
        // A little room for details that stand proud of the body (mirrors, arms, a gate's posts).
        const glm::vec3 low = Standing(shape) ? glm::vec3(-0.56f, -0.05f, -0.56f) : glm::vec3(-0.56f);
        const glm::vec3 high = Standing(shape) ? glm::vec3(0.56f, 1.0f + 1e-4f, 0.56f) : glm::vec3(0.56f);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(e.min, low)) && glm::all(glm::lessThanEqual(e.max, high)))
            << "extent (" << e.min.x << ", " << e.min.y << ", " << e.min.z << ") .. (" << e.max.x << ", "
            << e.max.y << ", " << e.max.z << ")";
        if (Standing(shape)) {
            EXPECT_NEAR(e.min.y, 0.0f, 0.05f) << "stands on the origin";
        }
    }
}

TEST(DesktopMeshes, ClosedPrimitivesShowTheirFacesOutwards) {
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Cone}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const MeshData mesh = ShapeMeshes::Build(shape);
        for (size_t t = 0; t < mesh.vertices.size(); t += 3) {
            const glm::vec3 middle =
                (mesh.vertices[t].position + mesh.vertices[t + 1].position + mesh.vertices[t + 2].position) /
                3.0f;
            // These shapes surround the origin, so the middle of a face also points outwards. On
            // top of the box the normal is (0, 1, 0) and the middle has y = 0.5, which gives 0.5;
            // a face turned inwards would give -0.5.
            ASSERT_GT(glm::dot(mesh.vertices[t].normal, middle), 0.0f);
        }
        const Extent e = ExtentOf(mesh);
        EXPECT_NEAR(e.max.y - e.min.y, 1.0f, 1e-4f);
        // Looser than the height, because the corners of a round shape cut into flat sides need
        // not fall on the x axis.
        EXPECT_NEAR(e.max.x - e.min.x, 1.0f, 0.02f);
    }
}

TEST(DesktopMeshes, OnlyTheInsideOfTheBusIsKeptOutOfTheSun) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        const auto shape = static_cast<MeshShape>(i);
        if (shape == MeshShape::Heightfield) continue;
        SCOPED_TRACE(i);
        int shelteredFloor = 0;
        for (const MeshVertex& v : ShapeMeshes::Build(shape).vertices) {
            // Exactly 1 means full sun; any other value counts as sheltered and is allowed on the
            // bus alone.
            if (v.sunlight == 1.0f) continue;
            ASSERT_EQ(shape, MeshShape::Bus);
            // Within the body's walls and below its roof: no outer face of the bus loses the sun.
            EXPECT_LT(glm::max(std::abs(v.position.x), std::abs(v.position.z)), 0.495f);
            EXPECT_LT(v.position.y, 0.9f);
            if (v.normal.y > 0.99f) ++shelteredFloor;
        }
        // Without this count a bus in full sun throughout would pass, as the loop would skip all
        // its vertices.
        if (shape == MeshShape::Bus) {
            EXPECT_GT(shelteredFloor, 0) << "the floor the driver looks down on";
        }
    }
}

TEST(DesktopMeshes, TerrainFollowsItsGridAndFacesUp) {
    TestWorld w;
    HeightfieldCollider& field = w.world.CreateObject("Terrain").AddComponent<HeightfieldCollider>();
    // Columns and rows count height points here, not cells: 3 by 2 points make 2 by 1 cells. The
    // mesh is then (3 - 1) * 2 = 4 wide and (2 - 1) * 2 = 2 deep, starting at the origin and not
    // centred on it.
    field.columns = 3;
    field.rows = 2;
    field.cellSize = 2.0f;
    field.heights = {0.0f, 1.0f, 0.0f, 0.5f, 2.0f, 0.5f};

    const MeshData mesh = TerrainMesh::Build(field, glm::vec3(1.0f));
    ASSERT_EQ(mesh.triangleCount(), 4u);  // two cells of two triangles
    const Extent e = ExtentOf(mesh);
    EXPECT_EQ(e.max, glm::vec3(4.0f, 2.0f, 2.0f));
    EXPECT_EQ(e.min, glm::vec3(0.0f));
    for (const MeshVertex& v : mesh.vertices) EXPECT_GT(v.normal.y, 0.0f);

    // Five heights are left where 3 * 2 = 6 are needed, and the answer must be an empty mesh.
    field.heights.pop_back();
    EXPECT_TRUE(TerrainMesh::Build(field, glm::vec3(1.0f)).vertices.empty())
        << "too few heights for the grid";
}

TEST(DesktopMeshes, ASoftSurfaceLiesOnItsRectangleAndFollowsItsHeightsFacingUp) {
    TestWorld w;
    DeformableSurface& surface = w.world.CreateObject("Mud").AddComponent<DeformableSurface>();
    surface.maxDepth = 0.2f;
    surface.radius = 0.3f;
    // Here the counts are cells, unlike the terrain's points: 4 * 0.5 = 2 wide and 2 * 0.5 = 1
    // deep, so x runs from -1 to 1 and z from -0.5 to 0.5.
    surface.Build(4, 2, 0.5f);
    const MeshData flat = SurfaceMesh::Build(surface);
    ASSERT_EQ(flat.vertices.size(), 2u * SurfaceMesh::VerticesPerRow(surface));
    EXPECT_EQ(ExtentOf(flat).min, glm::vec3(-1.0f, 0.0f, -0.5f)) << "centred on the object";
    EXPECT_EQ(ExtentOf(flat).max, glm::vec3(1.0f, 0.0f, 0.5f));

    // Pressed to the bottom at the corner (3, 1), between the two rows of cells.
    for (int i = 0; i < 4; ++i) surface.Deform({0.5f, 0, 0}, {0, -0.1f, 0});
    // The pressed point is that corner: x = 3 * 0.5 - 1 = 0.5 and z = 1 * 0.5 - 0.5 = 0.
    const MeshData pressed = SurfaceMesh::Build(surface);
    float darkest = 1.0f;
    for (const MeshVertex& v : pressed.vertices) {
        EXPECT_GT(v.normal.y, 0.0f);
        darkest = std::min(darkest, v.color.r);
    }
    // Four pushes of 0.1 add up to 0.4, but the ground stops at maxDepth.
    EXPECT_FLOAT_EQ(ExtentOf(pressed).min.y, -0.2f);
    EXPECT_LT(darkest, 1.0f) << "sunk ground is darker";
    for (int row = 0; row < 2; ++row) {
        // Each pass starts from the flat mesh, so a dip found afterwards can come only from the
        // one row rebuilt. Both rows touch the pressed corner, so a change there means rebuilding
        // both.
        MeshData again = flat;
        const size_t perRow = SurfaceMesh::VerticesPerRow(surface);
        SurfaceMesh::BuildRow(surface, row, std::span(again.vertices).subspan(row * perRow, perRow));
        EXPECT_FLOAT_EQ(ExtentOf(again).min.y, -0.2f) << "the dip reaches into row " << row;
    }
}

// The height of the grid at (x, z) as a pair of triangles per cell would draw it.
float CellHeight(const DeformableSurface& surface, float x, float z) {
    // Moves the origin to the rectangle's corner and counts in cells. On the 12 by 10 grid of 0.25
    // cells below, x = 0.1 gives (0.1 + 1.5) / 0.25 = 6.4, which is column 6 with u = 0.4. The
    // point must lie within the rectangle.
    const glm::vec2 local = (glm::vec2(x, z) + surface.extent() * 0.5f) / surface.cellSize();
    // A point on the far edge would land one past the last cell; the clamp keeps it in that cell
    // with u = 1.
    const int column = std::min(static_cast<int>(local.x), surface.columns() - 1);
    const int row = std::min(static_cast<int>(local.y), surface.rows() - 1);
    const float u = local.x - static_cast<float>(column);
    const float v = local.y - static_cast<float>(row);
    const float a = surface.HeightAt(column, row);
    const float b = surface.HeightAt(column + 1, row);
    const float c = surface.HeightAt(column + 1, row + 1);
    const float d = surface.HeightAt(column, row + 1);
    // The cell is split along the diagonal from a to c. Both formulas give a + (c - a) * u where u
    // equals v, so the halves meet without a step. A mesh split along the other diagonal would
    // differ in bent cells.
    return u >= v ? a + (b - a) * u + (c - b) * v : a + (c - d) * u + (d - a) * v;
}

TEST(DesktopMeshes, ASoftSurfaceIsCoveredOnceWithoutCracksAndLevelGroundTakesFewTriangles) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> presses;  // object-space points pressed down to the bottom
    };
    const Case cases[] = {
        {"untouched", {}},
        {"a dent in the middle", {{0.1f, 0, 0.2f}}},
        {"a dent at an edge", {{-1.4f, 0, 0.9f}}},
        {"two ruts", {{-0.6f, 0, -0.8f}, {-0.6f, 0, 0.0f}, {0.6f, 0, 0.3f}, {0.6f, 0, 0.9f}}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the dents of one out of the next.
        TestWorld world;
        auto& surface = world.world.CreateObject("Mud").AddComponent<DeformableSurface>();
        surface.maxDepth = 0.2f;
        surface.radius = 0.3f;
        surface.Build(12, 10, 0.25f);
        for (const glm::vec3 point : c.presses)
            for (int i = 0; i < 4; ++i) surface.Deform(point, {0, -0.1f, 0});
        // One entry per row of cells, filled by Build with the number of vertices to draw from
        // that row's fixed share of the buffer.
        std::vector<uint32_t> rowLengths(10);
        const MeshData mesh = SurfaceMesh::Build(surface, rowLengths);
        const size_t perRow = SurfaceMesh::VerticesPerRow(surface);
        ASSERT_EQ(mesh.vertices.size(), 10u * perRow) << c.what;

        // What is drawn: the start of each row, as long as the row says; after it nothing has a size.
        std::vector<std::array<glm::vec3, 3>> triangles;
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
            const std::array<glm::vec3, 3> t{mesh.vertices[i].position, mesh.vertices[i + 1].position,
                                             mesh.vertices[i + 2].position};
            // Twice the signed area seen from above. Half a cell gives 0.25 * 0.25 = 0.0625, far
            // above the 1e-7 limit used below.
            const float area = (t[1].x - t[0].x) * (t[2].z - t[0].z) - (t[2].x - t[0].x) * (t[1].z - t[0].z);
            const bool drawn = i % perRow < rowLengths[i / perRow];
            ASSERT_EQ(drawn, std::abs(area) > 1e-7f) << c.what << ": vertex " << i;
            if (drawn) triangles.push_back(t);
        }
        if (c.presses.empty()) {
            // Two triangles span all 12 cells of a row, so 20 cover the ground where one pair per
            // cell would take 240.
            EXPECT_EQ(triangles.size(), 2u * 10u) << "a level row is one pair";
        } else {
            EXPECT_LT(triangles.size(), 2u * 12u * 10u) << c.what << ": the level ground around is merged";
        }

        // Every point of the rectangle lies under exactly one triangle, at the grid's height.
        for (float z = -1.22f; z < 1.25f; z += 0.0931f) {
            // The starts and steps keep the samples off the grid lines, where a point on a shared
            // edge would count under two triangles.
            for (float x = -1.47f; x < 1.5f; x += 0.0877f) {
                int under = 0;
                for (const auto& t : triangles) {
                    const auto side = [&](glm::vec3 p, glm::vec3 q) {
                        return (q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z);
                    };
                    const float s0 = side(t[0], t[1]);
                    const float s1 = side(t[1], t[2]);
                    const float s2 = side(t[2], t[0]);
                    // Skips the triangle when the signs differ, which means the point is outside.
                    // Comparing signs with each other accepts either winding.
                    if ((s0 < 0 || s1 < 0 || s2 < 0) && (s0 > 0 || s1 > 0 || s2 > 0)) continue;
                    ++under;
                    const float whole = s0 + s1 + s2;
                    // Each side value is twice the area opposite one corner and so weighs that
                    // corner: s1, from the edge between t[1] and t[2], belongs to t[0]. The sum
                    // cannot be zero, as triangles without area were left out.
                    const float height = (s1 * t[0].y + s2 * t[1].y + s0 * t[2].y) / whole;
                    EXPECT_NEAR(height, CellHeight(surface, x, z), 1e-4f)
                        << c.what << " at " << x << ", " << z;
                }
                // Zero would be a hole and two an overlap.
                EXPECT_EQ(under, 1) << c.what << " at " << x << ", " << z;
            }
        }
        // No corner lies inside another triangle's edge, where the two could part by a pixel.
        for (const auto& t : triangles) {
            for (int e = 0; e < 3; ++e) {
                const glm::vec3 p = t[e];
                const glm::vec3 q = t[(e + 1) % 3];
                // Takes in the sizeless vertices after each row's drawn part too, so those must
                // not sit partway along a drawn edge either.
                for (const MeshVertex& v : mesh.vertices) {
                    const glm::vec3 r = v.position;
                    // How far along the edge the vertex falls, 0 at p and 1 at q. Vertices at or
                    // beyond the ends are skipped, since sharing an end is how neighbours should
                    // meet.
                    const float along = glm::dot(r - p, q - p) / glm::dot(q - p, q - p);
                    if (along <= 1e-4f || along >= 1.0f - 1e-4f) continue;
                    EXPECT_GT(glm::length(p + (q - p) * along - r), 1e-4f)
                        << c.what << ": a corner on an edge at " << r.x << ", " << r.z;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
