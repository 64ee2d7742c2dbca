/*
 * Drives a simulated bus through physics runs and checks speeds, distances and poses, then its
 * player input and its blinking lamps. VehicleScene builds ground and bus; tests either write the
 * controller's inputs directly or, from VehiclePlayerInputTest on, set input axes and watch what
 * VehiclePlayerInput hands to the controller. Time passes only through Frames, Seconds or
 * SecondsUntil, so a changed axis takes effect in the frames after it. The bus starts slightly
 * above the ground, which is why many tests run a second before driving off. The determinism test
 * runs one script twice and compares hashes of the bus's state.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "engine/vehicle/VehicleVisualEffects.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

constexpr float kKmh = 3.6f;
const float kRampDegrees = glm::degrees(std::atan(0.15f));  // a 15 % slope

// A positive angle turns +Z downwards, so a nose that should rise needs a negative one, as in
// Uphill.
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
// Rising along +Z.
glm::quat Uphill() {
    return Pitch(-kRampDegrees);
}
// 0 degrees is +Z and 90 is +X, the same sense as Yaw. The result lies within -180 to 180.
float HeadingDegrees(const Transform& t) {
    return glm::degrees(std::atan2(t.forward().x, t.forward().z));
}

// Runs a callback before every physics step, so a test can drive inputs and sample state by step.
struct StepProbe : Component {
    std::function<void(uint64_t step)> onStep;
    void FixedUpdate() override { onStep(world().physics().stepCount()); }
};

// A 12 t bus with the kit's city-bus wheels and engine, on ground built per test.
struct VehicleScene {
    TestWorld w;

    // A static box whose top face passes through `top`, tilted by `rotation` about that point.
    void Ground(glm::vec3 top, glm::vec3 size, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        GameObject& ground = w.world.CreateObject("Ground");
        // The box's centre lies half its height below its top face, measured along the tilted
        // axis. Subtracting the rotated offset keeps `top` on the surface at whatever tilt.
        ground.transform.SetPositionAndRotation(top - rotation * glm::vec3(0, size.y * 0.5f, 0), rotation);
        ground.AddComponent<BoxCollider>().size = size;
    }

    // 2 km of road along +Z, its top at y = 0.
    void FlatRoad() { Ground({0, 0, 900}, {60, 1, 2000}); }
    // 600 m of 15 % slope through the origin.
    void Ramp() { Ground({0, 0, 0}, {60, 1, 600}, Uphill()); }

    // The bus's origin is at road level: the body box reaches from 1.75 - 1.45 = 0.3 m upwards, so
    // the wheels and not the box carry it. The default position is 0.3 m up, and the bus drops
    // onto its suspension in the first moments.
    VehicleController& Bus(glm::vec3 position = {0, 0.3f, 0}, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        GameObject& bus = w.world.CreateObject("Bus");
        bus.transform.SetPositionAndRotation(position, rotation);
        RigidBody& body = bus.AddComponent<RigidBody>();
        body.mass = 12000.0f;
        body.centerOfMass = {0, 0.6f, 0};
        BoxCollider& box = bus.AddComponent<BoxCollider>();
        box.center = {0, 1.75f, 0};
        box.size = {2.5f, 2.9f, 11.5f};
        return bus.AddComponent<VehicleController>();
    }

    StepProbe& OnStep(std::function<void(uint64_t)> fn) {
        StepProbe& probe = w.world.CreateObject("Probe").AddComponent<StepProbe>();
        probe.onStep = std::move(fn);
        return probe;
    }
};

struct VehicleTest : ::testing::Test, VehicleScene {};

// Runs frames until `done` holds or `limit` seconds pass; the seconds run, or -1 at the limit.
double SecondsUntil(TestWorld& w, const std::function<bool()>& done, double limit) {
    // The condition is checked after each frame, so a success is above 0. Callers rely on that:
    // the -1 of a timeout fails their lower bound.
    const double start = w.world.time().time();
    while (w.world.time().time() - start < limit) {
        w.Frames(1);
        if (done()) return w.world.time().time() - start;
    }
    return -1.0;
}

TEST_F(VehicleTest, PullsLikeALoadedBusAndSettlesAtItsTopSpeed) {
    FlatRoad();
    VehicleController& bus = Bus();
    w.Seconds(1);
    bus.throttleInput = 1.0f;
    const double toFifty = SecondsUntil(
        w, [&] { return bus.m_speed * kKmh >= 50.0f; }, 30.0);
    EXPECT_GT(toFifty, 10.0);
    EXPECT_LT(toFifty, 14.0);
    // By now the bus should have reached its top speed. Comparing two speeds 5 s apart shows it
    // has stopped gaining, which the 70 to 90 km/h band alone would not.
    w.Seconds(50);
    const float settled = bus.m_speed * kKmh;
    w.Seconds(5);
    EXPECT_GT(bus.m_speed * kKmh, 70.0f);
    EXPECT_LT(bus.m_speed * kKmh, 90.0f);
    EXPECT_NEAR(bus.m_speed * kKmh, settled, 0.5f);
    EXPECT_GT(bus.transform().up().y, 0.99f);
    EXPECT_NEAR(bus.transform().position().x, 0.0f, 0.5f) << "drifted off a straight line";
}

TEST(EngineForceCurveTest, PowerLimitedPullsFullyThenByPowerAndStopsAtTopSpeed) {
    // The full 30000 lasts up to 120000 / 30000 = 4 m/s, so -3.9 still lies in the flat part.
    // Above that the force is power over speed, such as 12000 at 10 m/s, checked to 2 %. From 25
    // m/s on it is 0.
    const EngineForceCurve curve = EngineForceCurve::PowerLimited(30000.0f, 120000.0f, 25.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 30000.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.9f), 30000.0f) << "backwards pulls alike";
    for (const float speed : {6.0f, 10.0f, 15.0f, 22.0f})
        EXPECT_NEAR(curve.Evaluate(speed), 120000.0f / speed, 0.02f * 120000.0f / speed) << speed << " m/s";
    EXPECT_GT(curve.Evaluate(24.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(25.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(40.0f), 0.0f);
}

struct HoldCase {
    std::string name;
    bool onRamp;
    float brake;
    float handbrake;
    bool standsStill;
};

struct VehicleHoldTest : ::testing::TestWithParam<HoldCase>, VehicleScene {};

TEST_P(VehicleHoldTest, StandsStillOnlyWhenHeldOrFlat) {
    const HoldCase& c = GetParam();
    if (c.onRamp)
        Ramp();
    else
        FlatRoad();
    // On the ramp the bus is turned with the slope and faces uphill, so rolling back shows as a
    // negative m_speed.
    VehicleController& bus = Bus({0, 0.3f, 0}, c.onRamp ? Uphill() : glm::quat(1, 0, 0, 0));
    bus.brakeInput = c.brake;
    bus.handbrakeInput = c.handbrake;
    w.Seconds(3);
    const glm::vec3 settled = bus.transform().position();
    w.Seconds(5);
    if (c.standsStill) {
        EXPECT_LT(std::fabs(bus.m_speed), 0.05f);
        EXPECT_LT(glm::distance(bus.transform().position(), settled), 0.02f) << "creeps";
        EXPECT_EQ(bus.groundedWheelCount(), 4);
    } else {
        EXPECT_LT(bus.m_speed, -1.0f) << "an unbraked bus rolls back down the slope";
    }
}

// Each case's name becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleHoldTest,
                         ::testing::Values(HoldCase{"FlatNoInput", false, 0, 0, true},
                                           HoldCase{"FlatBrake", false, 1, 0, true},
                                           HoldCase{"RampHandbrake", true, 0, 1, true},
                                           HoldCase{"RampBrake", true, 1, 0, true},
                                           HoldCase{"RampNoInput", true, 0, 0, false}),
                         [](const auto& info) { return info.param.name; });

// Full throttle from where the bus stands until 50 km/h, then all inputs off.
void RunUpToFifty(TestWorld& w, VehicleController& bus) {
    bus.throttleInput = 1.0f;
    // ASSERT leaves only this helper, not the calling test. When it fails, the throttle stays on
    // and the caller carries on with a test already marked as failed.
    ASSERT_GT(SecondsUntil(
                  w, [&] { return bus.m_speed * kKmh >= 50.0f; }, 30.0),
              0.0);
    bus.throttleInput = 0.0f;
}

TEST_F(VehicleTest, BrakesFromFiftyInAFewSecondsAndStays) {
    FlatRoad();
    VehicleController& bus = Bus();
    RunUpToFifty(w, bus);
    const float start = bus.transform().position().z;
    bus.brakeInput = 1.0f;
    const double stop = SecondsUntil(
        w, [&] { return std::fabs(bus.m_speed) < 0.05f; }, 10.0);
    // From 50 km/h, which is 13.9 m/s, a stop in 2.5 to 4 s means losing roughly 3.5 to 5.6 m/s in
    // each second.
    EXPECT_GT(stop, 2.5);
    EXPECT_LT(stop, 4.0);
    EXPECT_LT(bus.transform().position().z - start, 30.0f) << "stopping distance from 50 km/h";
    const float stopped = bus.transform().position().z;
    w.Seconds(2);
    EXPECT_NEAR(bus.transform().position().z, stopped, 0.02f);
}

TEST_F(VehicleTest, RollsToAStopWithinHalfAMinuteOrSoOffTheThrottle) {
    FlatRoad();
    VehicleController& bus = Bus();
    RunUpToFifty(w, bus);
    const double stop = SecondsUntil(
        w, [&] { return std::fabs(bus.m_speed) < 0.05f; }, 60.0);
    EXPECT_GT(stop, 20.0);
    EXPECT_LT(stop, 40.0);
}

TEST_F(VehicleTest, SteeringTurnsAtItsRateAndLessAtSpeed) {
    FlatRoad();
    VehicleController& bus = Bus();
    w.Seconds(1);
    bus.steerInput = 1.0f;
    w.Seconds(0.1);
    // Half the lock after 0.1 s means the whole after about 0.2 s, so it is reached within the
    // next 0.15 s.
    EXPECT_NEAR(bus.steerAngle(), 0.5f * bus.maxSteerAngle, 0.1f * bus.maxSteerAngle) << "halfway at 0.1 s";
    w.Seconds(0.15);
    EXPECT_FLOAT_EQ(bus.steerAngle(), bus.maxSteerAngle);
    bus.steerInput = -1.0f;
    w.Seconds(0.15);
    // Coming back at the same rate takes off about three quarters of the lock in 0.15 s, so the
    // angle is still positive.
    EXPECT_GT(bus.steerAngle(), 0.0f) << "the way back is rate-limited too";

    bus.steerInput = 0.0f;
    w.Seconds(1);
    RunUpToFifty(w, bus);
    // The same full input now yields less than 45 % of the largest angle, because the lock narrows
    // with speed.
    bus.steerInput = -1.0f;
    w.Seconds(1);
    EXPECT_LT(bus.steerAngle(), 0.0f);
    EXPECT_GT(bus.steerAngle(), -0.45f * bus.maxSteerAngle) << "full lock at 50 km/h";
}

class VehicleSteerTest : public ::testing::TestWithParam<float>, public VehicleScene {};

TEST_P(VehicleSteerTest, TurnsTowardsTheSteerSignWithoutTipping) {
    const float steer = GetParam();
    FlatRoad();
    VehicleController& bus = Bus();
    bus.throttleInput = 1.0f;
    w.Seconds(5);
    ASSERT_GT(bus.m_speed * kKmh, 25.0f);
    bus.throttleInput = 0.3f;
    bus.steerInput = steer;
    // Keeps the worst lean of the whole turn, as a look at the end alone would miss a bus that
    // tipped and came back. An up.y of 0.97 is a tilt of about 14 degrees.
    float lowestUp = 1.0f;
    for (int i = 0; i < 30; ++i) {
        w.Seconds(0.1);
        lowestUp = std::min(lowestUp, bus.transform().up().y);
    }
    const float heading = HeadingDegrees(bus.transform());
    // Multiplying by the steer value makes one check serve both directions: with 0.5 or -0.5 the
    // heading must pass 30 degrees on the steered side.
    EXPECT_GT(heading * steer, 15.0f) << "heading " << heading << " for steer " << steer;
    EXPECT_GT(lowestUp, 0.97f) << "leaned over in a gentle turn";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleSteerTest, ::testing::Values(0.5f, -0.5f));

TEST_F(VehicleTest, ClimbsAFifteenPercentRamp) {
    Ramp();
    VehicleController& bus = Bus({0, 0.3f, 0}, Uphill());
    bus.throttleInput = 1.0f;
    w.Seconds(10);
    EXPECT_GT(bus.transform().position().y, 5.0f);
    EXPECT_GT(bus.m_speed, 5.0f);
}

TEST_F(VehicleTest, FallsOffAnEdgeAndTipsOver) {
    Ground({0, 0, 0}, {60, 1, 60});  // the edge is at z = 30
    Ground({0, -30, 0}, {200, 1, 200});
    VehicleController& bus = Bus();
    bus.throttleInput = 0.5f;
    float lowestUp = 1.0f;
    for (int i = 0; i < 150; ++i) {
        w.Seconds(0.1);
        lowestUp = std::min(lowestUp, bus.transform().up().y);
    }
    // -20 lies below the upper slab and above the lower ground at -30, so passing it proves the
    // fall.
    EXPECT_LT(bus.transform().position().y, -20.0f);
    EXPECT_LT(lowestUp, 0.0f) << "went over nose first rather than dropping flat";
}

struct SpeedSignCase {
    float yaw;
    float throttle;
};

class VehicleSpeedSignTest : public ::testing::TestWithParam<SpeedSignCase>, public VehicleScene {};

TEST_P(VehicleSpeedSignTest, SpeedIsSignedAlongTheBodysForwardAxis) {
    const SpeedSignCase& c = GetParam();
    Ground({0, 0, 0}, {200, 1, 200});
    VehicleController& bus = Bus({0, 0.3f, 0}, Yaw(c.yaw));
    w.Seconds(1);
    const glm::vec3 start = bus.transform().position();
    bus.throttleInput = c.throttle;
    w.Seconds(2);
    // Measured along the bus's own axis, not world Z: at a yaw of 90 the bus drives along +X.
    // Multiplying by the throttle, 1 or -1, turns reverse into a positive distance.
    const float along = glm::dot(bus.transform().position() - start, bus.transform().forward());
    EXPECT_GT(bus.m_speed * c.throttle, 1.0f);
    EXPECT_GT(along * c.throttle, 1.0f) << "moved against the sign of m_speed";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleSpeedSignTest,
                         ::testing::Values(SpeedSignCase{0, 1}, SpeedSignCase{90, 1}, SpeedSignCase{0, -1},
                                           SpeedSignCase{-135, -1}));

TEST_F(VehicleTest, WheelVisualsSitOnTheGroundAndSpinWhenRolling) {
    FlatRoad();
    VehicleController& bus = Bus();
    GameObject& visual = w.world.CreateObject("FrontLeftWheel");
    bus.wheels[0].visual = &visual;
    w.Seconds(2);
    EXPECT_NEAR(visual.transform.position().y, bus.wheels[0].radius, 0.02f);
    const glm::quat resting = visual.transform.rotation();
    bus.throttleInput = 1.0f;
    w.Seconds(0.5);
    EXPECT_TRUE(bus.wheelPose(0).grounded);
    // Opposite quaternions are the same rotation, hence the absolute value. A dot of 0.999
    // corresponds to a turn of about 5 degrees.
    EXPECT_LT(std::fabs(glm::dot(resting, visual.transform.rotation())), 0.999f) << "the wheel did not turn";
    EXPECT_NEAR(visual.transform.position().z, bus.transform().TransformPoint(bus.wheels[0].position).z,
                0.05f);
}

TEST_F(VehicleTest, SuspensionPassesThroughTriggerVolumes) {
    FlatRoad();
    GameObject& mud = w.world.CreateObject("Mud");
    mud.transform.SetPosition({0, 0.25f, 0});
    // The trigger fills the height from 0 to 0.5 m. A suspension that stood on it would lift the
    // wheel by half a metre, far beyond the 0.02 allowed.
    BoxCollider& volume = mud.AddComponent<BoxCollider>();
    volume.size = {20, 0.5f, 20};
    volume.isTrigger = true;
    VehicleController& bus = Bus();
    w.Seconds(2);
    EXPECT_NEAR(bus.wheelPose(0).position.y, bus.wheels[0].radius, 0.02f)
        << "the wheel stands on the trigger";
}

TEST_F(VehicleTest, DrivesOnAfterBeingKinematicForAWhile) {
    FlatRoad();
    VehicleController& bus = Bus();
    RigidBody& body = *bus.gameObject().GetComponent<RigidBody>();
    w.Seconds(1);
    body.isKinematic = true;
    bus.throttleInput = 1.0f;
    w.Seconds(1);
    // The throttle must not shift a kinematic body at all, so the comparison is exact.
    EXPECT_EQ(bus.transform().position().z, 0.0f);
    body.isKinematic = false;
    w.Seconds(2);
    EXPECT_GT(bus.m_speed, 3.0f);
    for (int i = 0; i < bus.wheelCount(); ++i) {
        const WheelPose pose = bus.wheelPose(i);
        EXPECT_TRUE(std::isfinite(pose.position.y) && std::isfinite(pose.rotation.w)) << "wheel " << i;
    }
}

// FNV-1a over the bit patterns of the bus's pose and velocity.
uint64_t Mix(uint64_t hash, float value) {
    // Hashing the bits rather than the value tells apart even floats that compare equal, such as
    // 0.0 and -0.0. The shifts take the lowest byte first on any machine.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
    return hash;
}

std::vector<uint64_t> DriveScriptedRun() {
    VehicleScene scene;
    scene.FlatRoad();
    scene.Ground({0, 0.4f, 40}, {8, 0.8f, 2}, Pitch(10));  // a bump under the left wheels
    VehicleController& bus = scene.Bus();
    RigidBody& body = *bus.gameObject().GetComponent<RigidBody>();
    std::vector<uint64_t> samples;
    // The inputs follow the step number, not time, so both runs apply them at the same steps: full
    // throttle before 300, steering from 150 to 249, coasting from 300 to 399, braking from 400.
    scene.OnStep([&](uint64_t step) {
        bus.throttleInput = step < 300 ? 1.0f : 0.0f;
        bus.steerInput = step >= 150 && step < 250 ? 0.4f : 0.0f;
        bus.brakeInput = step >= 400 ? 1.0f : 0.0f;
        if (step % 50 != 0) return;
        // Each sample starts from the same seed and covers just this step, so the first index that
        // differs shows within 50 steps where two runs parted.
        uint64_t hash = 1469598103934665603ull;
        const glm::vec3 p = body.position();
        const glm::quat q = body.rotation();
        const glm::vec3 v = body.velocity();
        const glm::vec3 a = body.angularVelocity();
        for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, a.x, a.y, a.z})
            hash = Mix(hash, value);
        samples.push_back(hash);
    });
    while (scene.w.world.physics().stepCount() < 600) scene.w.Frames(1);
    return samples;
}

TEST(VehicleDeterminismTest, SameInputsGiveBitIdenticalRuns) {
    const std::vector<uint64_t> first = DriveScriptedRun();
    const std::vector<uint64_t> second = DriveScriptedRun();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first, second);
    // Two runs in which the bus stood still would match as well; this shows the state changed on
    // the way.
    EXPECT_NE(first.front(), first.back());
}

// Adds a player input to a settled bus on a flat road. `input` is bound after the base classes are
// built, so the world it comes from exists.
struct VehiclePlayerInputTest : VehicleTest {
    VehicleController* bus = nullptr;
    VehiclePlayerInput* player = nullptr;
    Input& input = w.world.input();

    void SetUp() override {
        FlatRoad();
        bus = &Bus();
        player = &bus->gameObject().AddComponent<VehiclePlayerInput>();
        w.Seconds(1);
    }

    uint64_t Steps() { return w.world.physics().stepCount(); }
};

TEST_F(VehiclePlayerInputTest, DisablingZeroesTheControllerAndKeepsItZero) {
    input.SetAxis(kAxisThrottle, 0.8f);
    input.SetAxis(kAxisSteer, -0.5f);
    input.SetAxis(kAxisHandbrake, 1.0f);
    w.Seconds(1);
    ASSERT_FLOAT_EQ(bus->throttleInput, 0.8f);
    ASSERT_FLOAT_EQ(bus->steerInput, -0.5f);
    player->SetEnabled(false);
    // No frame has run since the switch, so disabling itself clears the controller. The axes are
    // still held, which is what the later 10 frames and the re-enabling rely on.
    EXPECT_EQ(bus->throttleInput, 0.0f);
    EXPECT_EQ(bus->steerInput, 0.0f);
    EXPECT_EQ(bus->handbrakeInput, 0.0f);
    w.Frames(10);
    EXPECT_EQ(bus->throttleInput, 0.0f);
    EXPECT_EQ(bus->steerInput, 0.0f);
    player->SetEnabled(true);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(bus->throttleInput, 0.8f);
}

TEST_F(VehiclePlayerInputTest, WheelModeSteersAsSetAndArrowModeRampsToFullLock) {
    input.SetAxis(kAxisSteer, 0.4f);
    w.Frames(2);
    EXPECT_FLOAT_EQ(bus->steerInput, 0.4f);

    player->SetSteeringWheelMode(false);
    const uint64_t from = Steps();
    w.Frames(6);
    // Counts physics steps instead of frames, since the ramp advances per step of 0.02 s. It
    // starts from the 0.4 that wheel mode left and heads for full lock at 1, although the axis
    // still reads 0.4.
    const float ramped = static_cast<float>(Steps() - from) * player->steerSpeed * 0.02f;
    EXPECT_NEAR(bus->steerInput, 0.4f + ramped, 1e-4f);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(bus->steerInput, 1.0f);

    input.SetAxis(kAxisSteer, 0.0f);
    input.SetAxis(kAxisHorizontal, -1.0f);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(bus->steerInput, -1.0f) << "the keyboard axis steers too";
}

// From a standstill the throttle axis drives forwards and the brake axis backwards; driveSign lets
// one test check both.
struct RampCase {
    std::string axis;
    float driveSign;  // the throttle's sign it gives from a standstill
};

class VehiclePedalRampTest : public VehiclePlayerInputTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(VehiclePedalRampTest, DrivingPedalComesInOverItsRiseTimeAndLetsGoAtOnce) {
    const RampCase& c = GetParam();
    input.SetAxis(c.axis, 1.0f);
    const uint64_t from = Steps();
    w.Frames(2);
    ASSERT_GT(Steps(), from);
    const float rise = (1.0f - player->pedalBite) / player->pedalRiseTime * 0.02f;
    // The first step gives pedalBite itself, and each later one adds `rise`, hence the - 1. After
    // 3 steps the pedal is at bite + 2 * rise.
    const float given = player->pedalBite + static_cast<float>(Steps() - from - 1) * rise;
    EXPECT_NEAR(bus->throttleInput * c.driveSign, given, 1e-4f) << "no bite at the first step";
    w.Seconds(player->pedalRiseTime * 0.5);
    EXPECT_LT(bus->throttleInput * c.driveSign, 0.9f) << "the whole pedal at once";
    w.Seconds(player->pedalRiseTime * 0.5 + 0.1);
    EXPECT_FLOAT_EQ(bus->throttleInput * c.driveSign, 1.0f);

    input.SetAxis(c.axis, 0.0f);
    w.Frames(2);
    EXPECT_EQ(bus->throttleInput, 0.0f) << "the pedal lingers after it is let go";
    input.SetAxis(c.axis, 0.2f);
    w.Frames(2);
    // A position below the bite is passed on as it is, neither raised to the bite nor ramped.
    EXPECT_FLOAT_EQ(bus->throttleInput * c.driveSign, 0.2f) << "a pedal pressed less than the bite";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehiclePedalRampTest,
                         ::testing::Values(RampCase{std::string(kAxisThrottle), 1.0f},
                                           RampCase{std::string(kAxisBrake), -1.0f}),
                         [](const auto& info) { return info.param.axis; });

// Both ways of asking for the back pedal: the brake axis pressed, or the vertical axis pulled to
// -1.
struct PedalCase {
    std::string axis;
    float value;
};

class VehiclePedalTest : public VehiclePlayerInputTest, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(VehiclePedalTest, BackPedalReversesAtAStandstillAndBrakesWhenMoving) {
    const PedalCase& c = GetParam();
    input.SetAxis(c.axis, c.value);
    w.Frames(3);
    EXPECT_LT(bus->throttleInput, 0.0f);
    EXPECT_EQ(bus->brakeInput, 0.0f);

    input.SetAxis(c.axis, 0.0f);
    input.SetAxis(kAxisThrottle, 1.0f);
    w.Seconds(4);
    input.SetAxis(kAxisThrottle, 0.0f);
    input.SetAxis(c.axis, c.value);
    w.Frames(2);
    EXPECT_EQ(bus->throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(bus->brakeInput, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehiclePedalTest,
                         ::testing::Values(PedalCase{std::string(kAxisBrake), 1.0f},
                                           PedalCase{std::string(kAxisVertical), -1.0f}),
                         [](const auto& info) { return info.param.axis; });

struct GearChangeCase {
    std::string name;
    std::string runUp;     // the pedal held to get moving
    std::string stopWith;  // the pedal against the motion, held through the stop
    float driveSign;       // the throttle it gives once it changes the gear
};

class VehicleGearChangeTest : public VehiclePlayerInputTest,
                              public ::testing::WithParamInterface<GearChangeCase> {};

TEST_P(VehicleGearChangeTest, APedalHeldThroughTheStopHoldsTheBusAndPressedAgainChangesGear) {
    const GearChangeCase& c = GetParam();
    input.SetAxis(c.runUp, 1.0f);
    w.Seconds(3);
    ASSERT_GT(std::fabs(bus->m_speed), 3.0f);
    input.SetAxis(c.runUp, 0.0f);
    input.SetAxis(c.stopWith, 1.0f);
    w.Seconds(6);
    ASSERT_LT(std::fabs(bus->m_speed), 0.1f) << "never stopped";
    const glm::vec3 stood = bus->transform().position();
    // At rest the held pedal goes on braking rather than driving the other way, and the position
    // may shift by less than 1 cm.
    w.Seconds(2);
    EXPECT_EQ(bus->throttleInput, 0.0f) << "held on, the pedal changed the gear";
    EXPECT_FLOAT_EQ(bus->brakeInput, 1.0f);
    EXPECT_LT(glm::distance(bus->transform().position(), stood), 0.01f);

    // Letting go for a few frames is what allows the change: the next press, at rest, drives in
    // the pedal's own direction.
    input.SetAxis(c.stopWith, 0.0f);
    w.Frames(3);
    input.SetAxis(c.stopWith, 1.0f);
    w.Frames(2);
    EXPECT_GT(bus->throttleInput * c.driveSign, 0.0f);
    EXPECT_EQ(bus->brakeInput, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleGearChangeTest,
                         ::testing::Values(GearChangeCase{"BrakeThenReverse", std::string(kAxisThrottle),
                                                          std::string(kAxisBrake), -1.0f},
                                           GearChangeCase{"ReverseThenForward", std::string(kAxisBrake),
                                                          std::string(kAxisThrottle), 1.0f}),
                         [](const auto& info) { return info.param.name; });

// A bus's lamps and the two dashboard icons, each lamp an object that is lit while shown.
struct Lamps {
    // The icon pointers are static, shared by all lamps, so the constructor aims them at this
    // world's objects before anything uses them. Direction 0 then gives the tests a start with the
    // blinkers out.
    Lamps() {
        auto& bus = w.world.CreateObject("Bus");
        effects = &bus.AddComponent<VehicleVisualEffects>();
        effects->leftBlinker = &w.world.CreateObject("leftBlinker", &bus);
        effects->rightBlinker = &w.world.CreateObject("rightBlinker", &bus);
        effects->spot = &w.world.CreateObject("spot", &bus);
        VehicleVisualEffects::LeftBlinkerUI = &w.world.CreateObject("LeftIcon");
        VehicleVisualEffects::RightBlinkerUI = &w.world.CreateObject("RightIcon");
        effects->ManageBlinkers(0, false);
        w.Frames(1);
    }

    // "L" and "R" for the lit lamps, lower case for the lit icons: "Ll" is the left lamp and icon.
    std::string Lit() const {
        std::string lit;
        if (effects->leftBlinker->ActiveSelf()) lit += 'L';
        if (VehicleVisualEffects::LeftBlinkerUI->ActiveSelf()) lit += 'l';
        if (effects->rightBlinker->ActiveSelf()) lit += 'R';
        if (VehicleVisualEffects::RightBlinkerUI->ActiveSelf()) lit += 'r';
        return lit;
    }

    TestWorld w;
    VehicleVisualEffects* effects = nullptr;
};

TEST(VehicleVisualEffectsTest, ChosenSideLightsAtOnceThenAlternatesEveryHalfSecond) {
    Lamps lamps;
    EXPECT_EQ(lamps.Lit(), "");
    lamps.effects->ManageBlinkers(-1, false);
    EXPECT_EQ(lamps.Lit(), "Ll");
    // Checks lie 0.05 s off the switches at 0.5 and 1.0 s: lit at 0.45, dark at 0.55, lit again at
    // 1.05. A check exactly on a switch would depend on how frames fall.
    lamps.w.Seconds(0.45);
    EXPECT_EQ(lamps.Lit(), "Ll");
    lamps.w.Seconds(0.1);
    EXPECT_EQ(lamps.Lit(), "");
    lamps.w.Seconds(0.5);
    EXPECT_EQ(lamps.Lit(), "Ll");

    lamps.effects->ManageBlinkers(1, false);
    EXPECT_EQ(lamps.Lit(), "Rr");
    lamps.w.Seconds(0.55);
    EXPECT_EQ(lamps.Lit(), "");
}

TEST(VehicleVisualEffectsTest, HazardBlinksBothSidesTogetherAndOverridesTheDirection) {
    Lamps lamps;
    // Direction 1 alone would light just the right side; the hazard flag brings in the left as
    // well, in the same rhythm.
    lamps.effects->ManageBlinkers(1, true);
    EXPECT_EQ(lamps.Lit(), "LlRr");
    lamps.w.Seconds(0.55);
    EXPECT_EQ(lamps.Lit(), "");
    lamps.w.Seconds(0.5);
    EXPECT_EQ(lamps.Lit(), "LlRr");
}

TEST(VehicleVisualEffectsTest, AnyOtherDirectionPutsEverythingOutAndKeepsItOut) {
    Lamps lamps;
    lamps.effects->ManageBlinkers(-1, false);
    // Without the hazard flag only -1 and 1 choose a side; 2 and -2 are treated like 0.
    for (int direction : {0, 2, -2}) {
        lamps.effects->ManageBlinkers(direction, false);
        EXPECT_EQ(lamps.Lit(), "") << direction;
        lamps.w.Seconds(1.2);
        EXPECT_EQ(lamps.Lit(), "") << direction;
    }
}

TEST(VehicleVisualEffectsTest, BeamFollowsTheSwitch) {
    Lamps lamps;
    lamps.effects->ManageBean(true);
    EXPECT_TRUE(lamps.effects->spot->ActiveSelf());
    lamps.effects->ManageBean(false);
    EXPECT_FALSE(lamps.effects->spot->ActiveSelf());
}

}  // namespace
}  // namespace engine::testing
