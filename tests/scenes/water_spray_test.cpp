// The bus's spray in the real "GamePlay" scene: droplets thrown up from every wheel while the bus
// stands in water, none once it has left.
#include "OneLevelScene.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleBurst.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/vehicle/VehicleProperties.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace trailbus {
namespace {

// The water is 14 m long around z = 40, so it spans z = 33 to 47: the first spot is its middle,
// the second lies 23 m short of it.
constexpr glm::vec3 kInWater{0.0f, 0.6f, 40.0f};
constexpr glm::vec3 kOnTheRoad{0.0f, 0.6f, 10.0f};

using testing::Box;

class WaterSpray : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDefinition level;
        level.name = "Ford";
        level.timeToStartLevel = 0.0f;
        level.timeToCompleteLevel = 10.0f;
        level.start.position = kOnTheRoad;
        level.objects = {Box(LevelObjectKind::Terrain, "Ground", {0, -0.5f, 40}, {40, 1, 120}),
                         Box(LevelObjectKind::Water, "Ford", {0, 0.3f, 40}, {16, 0.6f, 14})};
        testing::PlayAsFirstCareerLevel(w, std::move(level));
    }

    engine::GameObject& Bus() const { return *GameObjectsContainer::Instance->playerObj; }
    // The identity rotation points the bus straight along z, whatever its pose was before.
    void Place(glm::vec3 at) {
        Bus().GetComponent<engine::RigidBody>()->Teleport(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Keeps the order of the effect's children, which the test relies on to pair spray i with
    // "Wheel" i. The pointers belong to the scene.
    std::vector<engine::ParticleBurst*> Sprays() const {
        std::vector<engine::ParticleBurst*> sprays;
        for (engine::GameObject* spray : Bus().GetComponent<VehicleProperties>()->waterEffect->children())
            sprays.push_back(spray->GetComponent<engine::ParticleBurst>());
        return sprays;
    }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

TEST_F(WaterSpray, EveryWheelThrowsDropletsUpWhileInWaterAndNoneAfter) {
    ASSERT_EQ(Sprays().size(), Bus().GetComponent<engine::VehicleController>()->wheels.size());
    // Remembers where each spray's empty particle buffer sits. If the address is unchanged after
    // the splash, the buffer had its room reserved beforehand and did not have to grow.
    std::vector<const engine::Particle*> storage;
    for (const engine::ParticleBurst* spray : Sprays()) {
        EXPECT_TRUE(spray->particles().empty());
        storage.push_back(spray->particles().data());
    }

    Place(kInWater);
    w.Seconds(0.5);
    for (size_t i = 0; i < Sprays().size(); ++i) {
        SCOPED_TRACE(i);
        const engine::ParticleBurst& spray = *Sprays()[i];
        EXPECT_EQ(spray.particles().data(), storage[i]) << "the first splash allocates nothing";
        const glm::vec3 wheel = Bus().Find(fmt::format("Wheel{}", i))->transform.position();
        // Stops the test when there are too few droplets, since the checks in the loop below would
        // pass trivially on an empty spray.
        ASSERT_GT(spray.particles().size(), 20u);
        // Thrown up from under the tyre, and falling back within a few metres of it.
        for (const engine::Particle& drop : spray.particles()) {
            // Measures over the ground only, from x and z; height has its own limits, from 1 m
            // below zero to 2.5 m above the wheel's centre.
            EXPECT_LT(glm::length(glm::vec2(drop.position.x - wheel.x, drop.position.z - wheel.z)), 3.0f);
            EXPECT_GT(drop.position.y, -1.0f);
            EXPECT_LT(drop.position.y, wheel.y + 2.5f);
        }
        EXPECT_NEAR(spray.transform().position().y, 0.0f, 0.4f) << "at the water's level under the tyre";
    }

    Place(kOnTheRoad);
    // Three frames are far too few to wait out a fading spray, so droplets already in the air must
    // be gone too, not merely the supply of new ones.
    w.Frames(3);
    for (const engine::ParticleBurst* spray : Sprays()) EXPECT_TRUE(spray->particles().empty());
}

}  // namespace
}  // namespace trailbus
