// Surfaces that move in the real "GamePlay" scene: mud, where the bus's wheels leave their ruts and
// throw up dirt while they do; water that flows; and the boost pad's running lane.
#include "OneLevelScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/DeformableSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {
namespace {

using testing::Box;

class MovingSurfaces : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDefinition level;
        level.name = "MovingSurfaces";
        level.timeToStartLevel = 0.0f;
        level.timeToCompleteLevel = 10.0f;
        level.start.position = {0.0f, 0.6f, 0.0f};
        level.objects = {Box(LevelObjectKind::Terrain, "Ground", {0, -0.5f, 60}, {40, 1, 160}),
                         Box(LevelObjectKind::Mud, "Mud", {0, 0.5f, 40}, {14, 1, 14}),
                         Box(LevelObjectKind::Water, "Ford", {0, 0.3f, 90}, {16, 0.6f, 10}),
                         Box(LevelObjectKind::River, "River", {0, 0.0f, 150}, {60, 1.0f, 12}),
                         Box(LevelObjectKind::Boost, "Boost", {-10, 1.0f, 5}, {4, 2, 8})};
        testing::PlayAsFirstCareerLevel(w, std::move(level));
    }

    engine::GameObject& Bus() const { return *GameObjectsContainer::Instance->playerObj; }
    engine::VehicleController& Vehicle() const { return *Bus().GetComponent<engine::VehicleController>(); }
    const engine::DeformableSurface& Mud() const {
        return *w.world.Find("MudSurface")->GetComponent<engine::DeformableSurface>();
    }
    // The surface's height at a world point over it, from its nearest corner.
    float HeightAt(glm::vec3 point) const {
        const engine::DeformableSurface& mud = Mud();
        const glm::vec3 local = mud.transform().InverseTransformPoint(point);
        const glm::vec2 corner = (glm::vec2(local.x, local.z) + mud.extent() * 0.5f) / mud.cellSize();
        return mud.HeightAt(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)));
    }
    // Plays on until the bus is past `z`, for twenty seconds at most.
    bool DriveTo(float z) {
        for (int frame = 0; frame < 1200 && Bus().transform.position().z < z; ++frame) w.Frames(1);
        return Bus().transform.position().z >= z;
    }
    float Deepest() const { return *std::min_element(Mud().heights().begin(), Mud().heights().end()); }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

TEST_F(MovingSurfaces, TheWheelsLeaveRutsWhereTheyRollAndDirtFliesOnlyInTheMud) {
    ASSERT_EQ(Deepest(), 0.0f);
    const engine::ParticleBurst& dirt = *w.world.Find("Wheel2Dirt")->GetComponent<engine::ParticleBurst>();
    Bus().GetComponent<engine::RigidBody>()->Teleport({0.0f, 0.6f, 15.0f}, glm::quat(1, 0, 0, 0));
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    w.Seconds(0.5);
    EXPECT_FALSE(dirt.isEmitting()) << "still on the road";
    ASSERT_TRUE(DriveTo(40.0f));
    EXPECT_TRUE(dirt.isEmitting());
    EXPECT_FALSE(dirt.particles().empty());
    ASSERT_TRUE(DriveTo(56.0f));
    w.world.input().SetAxis(engine::kAxisThrottle, 0.0f);
    w.Frames(2);
    EXPECT_FALSE(dirt.isEmitting());

    // Two ruts, each under a pair of wheels as deep as the mud lets them go, and nothing between.
    const float track = std::abs(Vehicle().wheels[0].position.x);
    for (const float side : {-track, track}) {
        SCOPED_TRACE(side);
        EXPECT_NEAR(HeightAt({side, 0.0f, 40.0f}), -0.12f, 0.01f);
        EXPECT_NEAR(HeightAt({side, 0.0f, 45.0f}), -0.12f, 0.01f);
    }
    EXPECT_EQ(HeightAt({0.0f, 0.0f, 40.0f}), 0.0f);
    EXPECT_EQ(HeightAt({5.0f, 0.0f, 40.0f}), 0.0f);
    EXPECT_GE(Deepest(), -0.12f - 1e-4f);
}

TEST_F(MovingSurfaces, FordsAndRiversFlowAndTheBoostPadsLaneRunsWithTime) {
    for (const char* name : {"Ford", "River", "Lane"}) {
        SCOPED_TRACE(name);
        const engine::MeshRenderer& water = *w.world.Find(name)->GetComponent<engine::MeshRenderer>();
        const glm::vec2 before = water.textureOffset;
        w.Seconds(2.0);
        EXPECT_GT(glm::length(water.textureOffset - before), 0.05f);
    }
}

}  // namespace
}  // namespace trailbus
