#include "engine/backends/desktop/scene/ViewVolume.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/render/DeformableSurface.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::testing {
namespace {

// A camera 2 m up at the origin looking along +Z, 60 degrees high, out to 500 m.
glm::mat4 LookingAlongZ() {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
           glm::lookAt(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(0.0f, 2.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

MeshItem Placed(MeshShape shape, glm::vec3 position) {
    MeshItem item;
    item.shape = shape;
    item.model = glm::translate(glm::mat4(1.0f), position);
    return item;
}

TEST(DesktopViewVolume, AMeshShowsUnlessItLiesWhollyOutsideTheView) {
    const ViewVolume volume(LookingAlongZ());
    struct Case {
        const char* what;
        glm::vec3 position;
        bool shows;
    };
    const Case cases[] = {
        {"ahead", {0, 2, 20}, true},
        {"behind", {0, 2, -20}, false},
        {"its middle just past the side of the view", {-12, 2, 10}, true},
        {"far to the side", {-60, 2, 10}, false},
        {"beyond the far plane", {0, 2, 520}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(volume.MayShow(Placed(MeshShape::Box, c.position)), c.shows) << c.what;
}

TEST(DesktopViewVolume, AGridOfHeightsShowsWhenAnyOfItsRectangleOrHeightsReachesIntoTheView) {
    TestWorld w;
    const ViewVolume volume(LookingAlongZ());

    // Soft ground 40 m by 8 m centred on its object.
    DeformableSurface& mud = w.world.CreateObject("Mud").AddComponent<DeformableSurface>();
    mud.Build(40, 8, 1.0f);
    MeshItem soft = Placed(MeshShape::Heightfield, {0, 0, -10});
    soft.surface = &mud;
    EXPECT_FALSE(volume.MayShow(soft)) << "behind the camera";
    soft.model = glm::translate(glm::mat4(1.0f), glm::vec3(-35, 0, 20));
    EXPECT_TRUE(volume.MayShow(soft)) << "its middle outside the view, its right end inside";
    // Out of sight below the view's lower edge until a push raises a corner into it.
    soft.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, -40, 20));
    EXPECT_FALSE(volume.MayShow(soft));
    mud.radius = 2.0f;
    mud.Deform({0, 0, 0}, {0, 40, 0});  // the object stands at the origin, where its middle is
    EXPECT_TRUE(volume.MayShow(soft)) << "a height raised into the view";

    // A heightfield runs from its origin along +X and +Z.
    HeightfieldCollider& field = w.world.CreateObject("Hills").AddComponent<HeightfieldCollider>();
    field.columns = 11;
    field.rows = 11;
    field.cellSize = 3.0f;
    field.heights.assign(121, 0.0f);
    MeshItem hills = Placed(MeshShape::Heightfield, {-15, 0, -35});
    hills.heightfield = &field;
    EXPECT_FALSE(volume.MayShow(hills)) << "ending 5 m behind the camera";
    hills.model = glm::translate(glm::mat4(1.0f), glm::vec3(-15, 0, -25));
    EXPECT_TRUE(volume.MayShow(hills)) << "reaching 5 m ahead of it";
}

}  // namespace
}  // namespace engine::testing
