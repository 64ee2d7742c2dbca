/*
 * Checks both directions of the link between the HUD's wheel and the bus: a wheel moved by hand
 * sets the steering axis, and an untouched wheel follows the controller's steerInput without
 * setting that axis. WheelScene builds both ends and steps one frame, after which the tests change
 * one end and read the other.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/ui/SteeringWheelLink.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace trailbus {
namespace {

// The HUD's wheel (a slider from -1 to 1 with its link) and the bus in the registry, standing on
// nothing: only its controller's steering input takes part.
struct WheelScene {
    WheelScene() {
        auto& container = w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        engine::GameObject& bus = w.world.CreateObject("Bus");
        // Kinematic, so that gravity does not pull the bus down while the frames run.
        bus.AddComponent<engine::RigidBody>().isKinematic = true;
        controller = &bus.AddComponent<engine::VehicleController>();
        // The link is given no reference to the bus; the registry is where the scene makes it
        // known.
        container.playerObj = &bus;

        engine::GameObject& wheelObject = w.world.CreateObject("SteeringWheel");
        wheel = &wheelObject.AddComponent<engine::Slider>();
        wheel->SetRange(-1.0f, 1.0f);
        wheelObject.AddComponent<SteeringWheelLink>();
        w.Frames(1);
    }

    float Steer() { return w.world.input().GetAxis(engine::kAxisSteer); }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::VehicleController* controller = nullptr;
    engine::Slider* wheel = nullptr;
};

TEST(SteeringWheelLink, TurningTheWheelSteersAndLettingGoStraightensTheSteering) {
    WheelScene s;
    s.wheel->SetValue(-0.6f);
    EXPECT_FLOAT_EQ(s.Steer(), -0.6f);
    s.controller->steerInput = 0.2f;  // the keys may still steer besides
    s.w.Frames(30);
    EXPECT_FLOAT_EQ(s.wheel->value(), -0.6f) << "the held wheel stays where the pointer turned it";

    // Letting go is played by setting the slider back to its middle.
    s.wheel->SetValue(0.0f);
    EXPECT_FLOAT_EQ(s.Steer(), 0.0f);
}

TEST(SteeringWheelLink, TheWheelShowsTheBussSteeringAtTheRateItsWheelsTurn) {
    WheelScene s;
    s.controller->steerInput = 1.0f;
    // The wheel moves towards steerInput by at most steerRate a second, so six frames at 60 a
    // second bring 6 x steerRate / 60. The second that follows is enough to reach the full 1.
    const float perFrame = s.controller->steerRate / 60.0f;
    s.w.Frames(6);
    EXPECT_NEAR(s.wheel->value(), 6.0f * perFrame, 1e-4f);
    s.w.Seconds(1.0);
    EXPECT_FLOAT_EQ(s.wheel->value(), 1.0f);
    EXPECT_FLOAT_EQ(s.Steer(), 0.0f) << "showing the steering does not steer";

    s.controller->steerInput = -0.5f;
    s.w.Seconds(2.0);
    EXPECT_FLOAT_EQ(s.wheel->value(), -0.5f);
}

}  // namespace
}  // namespace trailbus
