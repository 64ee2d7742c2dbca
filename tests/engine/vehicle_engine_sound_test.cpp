/*
 * Checks that an engine sound's pitch follows the size of the vehicle's speed, forwards or
 * backwards, and stops rising at top speed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(VehicleEngineSoundTest, TheHumRisesWithSpeedInEitherDirectionUpToTheTopSpeed) {
    TestWorld w;
    GameObject& bus = w.world.CreateObject("Bus");
    bus.AddComponent<RigidBody>();
    auto& vehicle = bus.AddComponent<VehicleController>();
    vehicle.topSpeed = 20.0f;
    auto& source = bus.AddComponent<AudioSource>();
    auto& hum = bus.AddComponent<VehicleEngineSound>();
    hum.vehicle = vehicle;
    hum.source = source;

    struct Case {
        float speed;
        float pitch;
    };
    // Pitch runs from 0.7 at rest to 2.0 at topSpeed in a straight line: 10 of 20 m/s gives 0.7 +
    // 0.5 * 1.3 = 1.35, and 35 m/s is held at 2.0.
    for (const Case& c :
         {Case{0.0f, 0.7f}, Case{10.0f, 1.35f}, Case{-10.0f, 1.35f}, Case{20.0f, 2.0f}, Case{35.0f, 2.0f}}) {
        vehicle.m_speed = c.speed;
        hum.Update();
        EXPECT_NEAR(source.pitch, c.pitch, 1e-5f) << "at " << c.speed << " m/s";
    }
}

}  // namespace
}  // namespace engine::testing
