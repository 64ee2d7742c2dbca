/*
 * Tests the camera that follows the bus, its chase, orbit and fixed modes, the look-back cue, the
 * bus's view settings and the arrow that turns to a target. CameraScene registers bus and camera
 * in the container as a level does, and the fixtures derive from it to add parameters or a view
 * config. A test sets modes, speeds or input, lets frames pass while the mover drives the bus and
 * the camera follows, and then measures the view's yaw, roll or position with the helpers here.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/ShowCameraAtBack.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleCameraController.h"
#include "game/vehicle/VehicleViewConfig.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trailbus {
namespace {

using Mode = VehicleCameraController::Mode;

// Yaw is measured from +Z towards +X: a view along +Z gives 0, along +X 90, and straight back 180
// or -180.
float YawOf(const engine::Transform& t) {
    return glm::degrees(std::atan2(t.forward().x, t.forward().z));
}
// How far `yaw` is from `goal`, the short way round, in degrees.
float YawError(float yaw, float goal) {
    // std::remainder brings the difference into -180 to 180, so a yaw of -179 against a goal of
    // 180 is 1 degree off and not 359.
    return std::fabs(std::remainder(yaw - goal, 360.0f));
}

// Moves its object at a steady velocity in Update, before the camera's LateUpdate.
struct Mover : engine::Component {
    glm::vec3 velocity{0.0f};
    void Update() override {
        transform().SetPosition(transform().position() + velocity * world().time().deltaTime());
    }
};

// A bus facing +Z at the origin and the follow camera 6 m behind it, as the level registers them.
struct CameraScene {
    CameraScene() {
        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        bus = &w.world.CreateObject("Bus");
        mover = &bus->AddComponent<Mover>();
        container->playerObj = bus;
        engine::GameObject& cameraObject = w.world.CreateObject("MainCamera");
        cameraObject.transform.SetPosition({0, 3.5f, -6});
        cameraObject.transform.LookAt({0, 0.5f, 0});
        camera = &cameraObject.AddComponent<VehicleCameraController>();
        container->vehicleCameraCon = camera;
        // The scene sets no camera target by hand, so bus and camera are in the registry before
        // this first frame.
        w.Frames(1);
    }

    const engine::Transform& view() const { return camera->transform(); }

    // The key is held for one frame and released for the next, so one call counts as one press and
    // a further call is seen as a new one.
    void PressCameraKey() {
        w.world.input().SetKey(engine::Key::C, true);
        w.Frames(1);
        w.world.input().SetKey(engine::Key::C, false);
        w.Frames(1);
    }

    engine::testing::TestWorld w;
    GameObjectsContainer* container = nullptr;
    engine::GameObject* bus = nullptr;
    Mover* mover = nullptr;
    VehicleCameraController* camera = nullptr;
};

struct VehicleCameraTest : ::testing::Test, CameraScene {};

struct ChaseCase {
    float sidewaysSpeed;  // m/s along +X
    float expectedYaw;
};

struct VehicleCameraChaseTest : ::testing::TestWithParam<ChaseCase>, CameraScene {};

// At 0.5 m/s the bus slides sideways but the view stays on its heading, yaw 0; at 3 m/s it swings
// to the direction of travel, yaw 90. In both cases the distance over the ground must settle at
// defaultCameraDistance; height is left out of that measure.
TEST_P(VehicleCameraChaseTest, ChasesTheDirectionOfTravelOnlyAboveOneMetrePerSecond) {
    camera->isShowBack = false;
    mover->velocity = {GetParam().sidewaysSpeed, 0, 0};
    w.Seconds(4);
    EXPECT_LT(YawError(YawOf(view()), GetParam().expectedYaw), 10.0f) << "yaw " << YawOf(view());
    EXPECT_NEAR(glm::distance(glm::vec2(view().position().x, view().position().z),
                              glm::vec2(bus->transform.position().x, bus->transform.position().z)),
                camera->defaultCameraDistance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, VehicleCameraChaseTest,
                         ::testing::Values(ChaseCase{0.5f, 0.0f}, ChaseCase{3.0f, 90.0f}));

TEST_F(VehicleCameraTest, ShowBackSwingsTheChaseRoundToLookFromTheOtherSide) {
    camera->isShowBack = true;
    camera->backValue = -2.5f;
    w.Seconds(5);
    EXPECT_LT(YawError(YawOf(view()), 180.0f), 2.0f) << "yaw " << YawOf(view());
    // The bus faces +Z, so a larger z is in front of it.
    EXPECT_GT(view().position().z, bus->transform.position().z) << "the camera should stand ahead of the bus";
}

TEST_F(VehicleCameraTest, TheLookBackCueSwingsAHeadingChaseRoundAndThenGivesItBack) {
    camera->isShowBack = false;
    // Set to a value the cue has to change for its own swing, so that the check below can tell
    // whether it was put back.
    camera->smoothFollowSettings.followVelocity = false;
    w.world.CreateObject("LookBack").AddComponent<ShowCameraAtBack>();
    // Still within the cue, with the view nearly round; one second later the cue has ended, and
    // the last four seconds let the chase swing back to the heading.
    w.Seconds(4.8);
    EXPECT_LT(YawError(YawOf(view()), 180.0f), 20.0f) << "yaw " << YawOf(view());
    w.Seconds(1);
    EXPECT_FALSE(camera->isShowBack);
    EXPECT_FALSE(camera->smoothFollowSettings.followVelocity) << "the scene's chase is not given back";
    w.Seconds(4);
    EXPECT_LT(YawError(YawOf(view()), 0.0f), 10.0f) << "yaw " << YawOf(view());
}

class VehicleCameraModeTest : public ::testing::TestWithParam<bool>, public CameraScene {};

TEST_P(VehicleCameraModeTest, ThreePressesComeBackToTheChaseAndEveryChangeResetsIt) {
    const bool cycle = GetParam();
    camera->isShowBack = false;
    mover->velocity = {3, 0, 0};
    w.Seconds(4);
    // With the bus standing still its travel no longer turns the chase, so what the view does from
    // here on depends on the reset alone.
    mover->velocity = glm::vec3(0.0f);
    ASSERT_LT(YawError(YawOf(view()), 90.0f), 10.0f);

    if (cycle) {
        // The key goes from SmoothFollow to MouseOrbit, then Fixed, then SmoothFollow again.
        PressCameraKey();
        EXPECT_EQ(camera->mode, Mode::MouseOrbit);
        PressCameraKey();
        EXPECT_EQ(camera->mode, Mode::Fixed);
        EXPECT_EQ(view().position(), bus->transform.position())
            << "without a mount the fixed view sits on the bus";
        PressCameraKey();
        EXPECT_EQ(camera->mode, Mode::SmoothFollow);
    }
    w.Seconds(4);
    // The reset aims the chase along the bus's own heading (+Z); without it the camera keeps
    // looking along the old direction of travel.
    EXPECT_LT(YawError(YawOf(view()), cycle ? 0.0f : 90.0f), 10.0f) << "yaw " << YawOf(view());
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, VehicleCameraModeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cycled" : "Left"; });

struct PinchCase {
    float distance;
    float expected;
};

class VehicleCameraPinchTest : public ::testing::TestWithParam<PinchCase>, public CameraScene {};

TEST_P(VehicleCameraPinchTest, SpreadingTwoFingersBringsTheOrbitCloserDownToItsMinimum) {
    camera->mode = Mode::MouseOrbit;
    camera->CameraDistance = GetParam().distance;
    engine::Input& input = w.world.input();
    input.SetTouch(0, {600, 300});
    input.SetTouch(1, {700, 300});
    // The first frame with both fingers down only takes their spread, 100 px, as the starting
    // point and must leave the distance alone.
    w.Frames(1);
    ASSERT_EQ(camera->CameraDistance, GetParam().distance);
    // 500 px of spread take 4 m off: 10 becomes 6, while 7 would become 3 and is held at the
    // minimum of 5.
    input.SetTouch(1, {1200, 300});  // 500 px further apart
    w.Frames(1);
    EXPECT_NEAR(camera->CameraDistance, GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, VehicleCameraPinchTest,
                         ::testing::Values(PinchCase{10.0f, 6.0f}, PinchCase{7.0f, 5.0f}));

// Degrees the view is rolled off a level horizon.
float RollOf(const engine::Transform& t) {
    // On a level view the right vector has no y part. The clamp is there for rounding: a value
    // slightly above 1 would make asin return NaN.
    return glm::degrees(std::asin(std::clamp(t.right().y, -1.0f, 1.0f)));
}

TEST_F(VehicleCameraTest, OrbitKeepsTheHorizonLevelWhileDraggedAndAfterATiltedView) {
    // As the fixed mount leaves it on a bus leaning on a side slope.
    camera->transform().SetRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(0, 0, 1)) *
                                    glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    // The mode is set directly rather than by key, so the orbit starts from the rotation tilted by
    // 12 degrees.
    camera->mode = Mode::MouseOrbit;
    engine::Input& input = w.world.input();
    float worstRoll = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        // A quick diagonal drag, back and forth.
        const float sweep = frame < 60 ? 1.0f : -1.0f;
        input.SetAxis(engine::kAxisMouseX, 3.0f * sweep);
        input.SetAxis(engine::kAxisMouseY, -2.0f * sweep);
        w.Frames(1);
        // Taken after each frame, the first included, so the tilt has to be gone at once and not
        // fade out.
        worstRoll = std::max(worstRoll, std::fabs(RollOf(view())));
    }
    EXPECT_LT(worstRoll, 0.01f);
}

// The camera scene is already complete here, so the config goes on a bus the camera knows. The
// numbers set on it are the ones expected on the camera after SetCameraSettings.
struct VehicleViewConfigTest : VehicleCameraTest {
    VehicleViewConfigTest() {
        input = &bus->AddComponent<engine::VehiclePlayerInput>();
        input->SetEnabled(false);  // as after a fall
        config = &bus->AddComponent<VehicleViewConfig>();
        config->lookAtPoint = &w.world.CreateObject("lookAtPoint", bus);
        config->driverView = &w.world.CreateObject("driverView", bus);
        config->viewDamping = 7.0f;
        config->viewMinDistance = 3.8f;
        config->viewMinHeight = 12.0f;
        config->chaseDistance = 14.0f;
        w.Frames(1);
    }

    engine::VehiclePlayerInput* input = nullptr;
    VehicleViewConfig* config = nullptr;
};

TEST_F(VehicleViewConfigTest, TargetIsDroppedAfterTheDelayAndTheCameraStandsStill) {
    // The release is due after 0.6 s: at 0.5 s the target is still set, at 0.7 s it is gone.
    camera->SetTargetNull(0.6f);
    w.Seconds(0.5);
    EXPECT_TRUE(camera->target);
    w.Seconds(0.2);
    EXPECT_FALSE(camera->target);
    const glm::vec3 stopped = view().position();
    mover->velocity = {0, 0, 5};
    w.Seconds(1);
    // The bus has driven on 5 m meanwhile. The positions are compared exactly, so even a slow
    // drift of the camera would fail.
    EXPECT_EQ(view().position(), stopped);
}

TEST_F(VehicleViewConfigTest, SettingsCancelAPendingReleaseAndHandTheBusBack) {
    camera->SetTargetNull(0.6f);
    w.Seconds(0.3);
    // Called 0.3 s into the delay of 0.6 s. The second that follows goes well past the due time,
    // so a release still pending would have cleared the target.
    config->SetCameraSettings();
    w.Seconds(1);
    EXPECT_EQ(camera->target, config->lookAtPoint);
    EXPECT_EQ(camera->targetFixedPosition, config->driverView);
    EXPECT_EQ(camera->smoothFollowSettings.rotationDamping, 7.0f);
    EXPECT_EQ(camera->orbitSettings.minDistance, 3.8f);
    EXPECT_EQ(camera->orbitSettings.minVerticalAngle, 12.0f);
    EXPECT_EQ(camera->defaultCameraDistance, 14.0f);
    // The fixture had switched the input off; the same call that sets the camera gives the driver
    // control again.
    EXPECT_TRUE(input->enabled());
}

class LookAtTargetTest : public ::testing::TestWithParam<bool> {};

TEST_P(LookAtTargetTest, ArrowSnapsOrTurnsSmoothlyTowardsItsTarget) {
    engine::testing::TestWorld w;
    engine::GameObject& arrow = w.world.CreateObject("Arrow");
    auto& look = arrow.AddComponent<LookAtTargetController>();
    look.smooth = GetParam();
    look.Target = &w.world.CreateObject("Target");
    // Straight along +X from the arrow, which is yaw 90.
    look.Target->transform.SetPosition({10, 0, 0});
    w.Frames(1);
    const float firstFrame = YawOf(arrow.transform);
    if (look.smooth) {
        EXPECT_GT(firstFrame, 1.0f);
        EXPECT_LT(firstFrame, 20.0f) << "turned too far in one frame";
    } else {
        EXPECT_NEAR(firstFrame, 90.0f, 1e-3f);
    }
    // Both kinds must end on the target: the snapping arrow got there in the first frame, the
    // smooth one had turned less than 20 degrees by then.
    w.Seconds(2);
    EXPECT_NEAR(YawOf(arrow.transform), 90.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(VehicleCamera, LookAtTargetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Smooth" : "Snap"; });

}  // namespace
}  // namespace trailbus
