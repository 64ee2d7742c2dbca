/*
 * Pushes a flat grid of corners with Deform and reads the heights back, to fix the shape of a
 * dent, its depth limit and what counts as a push. A push is given in world space, brought into
 * the object's own frame and spread over the corners within the radius. Deform tells whether any
 * corner moved, and the revision numbers say the same to a drawer, per surface and per row. The
 * grid exists only after Build, which also flattens it again.
 */
#include "engine/core/GameObject.h"
#include "engine/render/DeformableSurface.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine::testing {
namespace {

// Four metres square in cells of half a metre, centred on (10, 0, 5): corner (4, 4) lies under it.
struct DeformableSurfaceTest : ::testing::Test {
    TestWorld w;
    GameObject& patch = w.world.CreateObject("Mud");
    DeformableSurface& surface = patch.AddComponent<DeformableSurface>();

    void SetUp() override {
        patch.transform.SetPosition({10, 0, 5});
        surface.radius = 1.0f;
        surface.maxDepth = 0.3f;
        surface.Build(8, 8, 0.5f);
    }
};

TEST_F(DeformableSurfaceTest, APushIsFullAtThePointAndFadesSmoothlyToNothingAtTheRadius) {
    const uint64_t built = surface.revision();
    // Corners are half a metre apart and the radius is 1. One cell away, d² is 0.25 and the factor
    // 0.75² = 0.5625, so -0.2 becomes -0.1125. Diagonally, d² is 0.5 and the factor 0.25, which
    // gives -0.05. Two cells away the factor is 0.
    EXPECT_TRUE(surface.Deform({10, 0, 5}, {0, -0.2f, 0}));
    struct Case {
        int column;
        int row;
        float height;
    };
    // (1 - d²/r²)² of the push, d the corner's distance from the point.
    for (const Case& c : {Case{4, 4, -0.2f}, Case{5, 4, -0.1125f}, Case{3, 4, -0.1125f}, Case{4, 3, -0.1125f},
                          Case{5, 5, -0.05f}, Case{6, 4, 0.0f}, Case{0, 0, 0.0f}}) {
        EXPECT_NEAR(surface.HeightAt(c.column, c.row), c.height, 1e-6f) << c.column << ", " << c.row;
    }
    // Only the rows of corners that moved are newer than the grid, so a drawer redoes those alone.
    EXPECT_GT(surface.revision(), built);
    // rows() counts cells, so there is one more row of corners and the loop includes the upper
    // bound. Rows 2 and 6 lie exactly at the radius, where the push is zero, and must keep their
    // old revision.
    for (int row = 0; row <= surface.rows(); ++row) {
        const bool moved = row >= 3 && row <= 5;
        EXPECT_EQ(surface.RowRevision(row) > built, moved) << "row " << row;
    }
}

TEST_F(DeformableSurfaceTest, TheSurfaceNeverSinksBelowItsDepthAndCanRiseAgain) {
    // Unlimited, ten pushes would take the point to -2, its neighbour to -1.125 and the diagonal
    // corner to -0.5. All three are held at the maximum depth of 0.3.
    for (int i = 0; i < 10; ++i) surface.Deform({10, 0, 5}, {0, -0.2f, 0});
    EXPECT_FLOAT_EQ(surface.HeightAt(4, 4), -0.3f);
    EXPECT_FLOAT_EQ(surface.HeightAt(5, 4), -0.3f) << "the fall-off reaches the limit too";
    EXPECT_NEAR(surface.HeightAt(5, 5), -0.3f, 1e-6f);

    const uint64_t deepest = surface.revision();
    // Every corner inside the radius is at the limit already, so nothing moves: the result is
    // false and the revision stays, which spares a drawer a useless update.
    EXPECT_FALSE(surface.Deform({10, 0, 5}, {0, -0.2f, 0})) << "nothing left to give under the point";
    EXPECT_EQ(surface.revision(), deepest);

    // The limit does not make a dent permanent: an upward push of 0.1 adds to the held height,
    // -0.3 + 0.1 = -0.2.
    surface.Deform({10, 0, 5}, {0, 0.1f, 0});
    EXPECT_FLOAT_EQ(surface.HeightAt(4, 4), -0.2f);
}

TEST_F(DeformableSurfaceTest, OnlyThePushAlongTheSurfacesUpCountsAndPointsOffTheGridAreIgnored) {
    // Turned a quarter about Y, the object's +X lies along the world's -Z.
    patch.transform.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    struct Case {
        const char* what;
        glm::vec3 point;
        glm::vec3 amount;
        std::optional<glm::ivec2> deepest;  // the corner under the point
    };
    // The point (10, 0, 4) is a metre from the centre along the turned +X, two cells, hence column
    // 6. At z = 2.9 the point is 2.1 m from the centre, 0.1 m outside the half-width of 2 m; its
    // radius would still reach corners, yet the push is dropped because the point itself is off
    // the grid.
    const std::vector<Case> cases = {
        {"a metre along the object's +X", {10, 0, 4}, {0, -0.1f, 0}, glm::ivec2(6, 4)},
        {"sideways pushes move nothing", {10, 0, 5}, {0.3f, 0, -0.3f}, std::nullopt},
        {"just past the rectangle's edge", {10, 0, 2.9f}, {0, -0.1f, 0}, std::nullopt},
        {"far away", {40, 0, 5}, {0, -0.1f, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building again flattens the grid, so no case sees the dent of the one before.
        surface.Build(8, 8, 0.5f);
        const bool moved = surface.Deform(c.point, c.amount);
        EXPECT_EQ(moved, c.deepest.has_value());
        float lowest = 0.0f;
        glm::ivec2 at(-1);
        for (int row = 0; row <= surface.rows(); ++row) {
            for (int column = 0; column <= surface.columns(); ++column) {
                // Only a height strictly below the lowest so far is taken, starting from 0, so on
                // a grid where nothing sank `at` stays (-1, -1) and `lowest` stays 0.
                if (surface.HeightAt(column, row) >= lowest) continue;
                lowest = surface.HeightAt(column, row);
                at = {column, row};
            }
        }
        if (c.deepest) {
            EXPECT_EQ(at, *c.deepest);
            EXPECT_NEAR(lowest, -0.1f, 1e-6f);
        } else {
            EXPECT_EQ(lowest, 0.0f);
        }
    }
}

TEST(DeformableSurface, AnUnbuiltSurfaceIgnoresPushes) {
    TestWorld w;
    DeformableSurface& surface = w.world.CreateObject("Mud").AddComponent<DeformableSurface>();
    EXPECT_FALSE(surface.Deform({0, 0, 0}, {0, -1, 0}));
    EXPECT_TRUE(surface.heights().empty());
}

}  // namespace
}  // namespace engine::testing
