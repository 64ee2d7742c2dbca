/*
 * Tests ReverseIntoBay in three stages: whether a bay suits the bus, what single calls to Drive
 * answer to a given state, and whole manoeuvres. For the manoeuvres, RollingBus applies each
 * command for 0.02 s and its new state feeds the next call, closing the loop. A reverser remembers
 * earlier calls, so the order of the Drive calls within a test matters. Headings lie in the XZ
 * plane, where a bus facing +Z has +X on its right.
 */
#include "app/autopilot/ReverseIntoBay.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {
namespace {

// A bay at the origin; a bus parked on it faces `facing`.
AutopilotGoal BayFacing(glm::vec3 facing) {
    AutopilotGoal bay;
    bay.kind = AutopilotGoal::Kind::StandInBay;
    bay.position = {0.0f, 0.0f, 0.0f};
    bay.facing = facing;
    return bay;
}

AutopilotGoal BayAtTheOrigin() {
    return BayFacing({0.0f, 0.0f, 1.0f});
}

// Speed is signed along `forward`, so a negative value means rolling backwards. The rear axle is
// an offset along `forward` too: a bus at z = 30 facing +Z has its axle at 30 - 3.4 = 26.6.
BusState BusAt(glm::vec3 position, glm::vec3 forward = {0.0f, 0.0f, 1.0f}, float speed = 0.0f) {
    BusState bus;
    bus.position = position;
    bus.forward = forward;
    bus.speed = speed;
    bus.rearAxle = -3.4f;
    bus.wheelbase = 7.0f;
    bus.maxSteerAngle = 41.0f;
    return bus;
}

struct SuitsCase {
    const char* what;
    BusState bus;
    bool suits;
};

// The bay faces +Z here, so a bus at z = 30 facing +Z has it straight behind, while one at z = -30
// would have to drive forwards to reach it.
TEST(ReverseIntoBay, BacksOnlyIntoABayBehindTheBusAlongItsOwnLine) {
    const AutopilotGoal bay = BayAtTheOrigin();
    for (const SuitsCase& c : {
             SuitsCase{"behind, in line", BusAt({0, 0, 30}), true},
             SuitsCase{"behind, a little to one side", BusAt({2, 0, 40}), true},
             SuitsCase{"ahead of the bus", BusAt({0, 0, -30}), false},
             SuitsCase{"facing the bay", BusAt({0, 0, 30}, {0, 0, -1}), false},
             SuitsCase{"turned across it", BusAt({0, 0, 30}, {1, 0, 0}), false},
             SuitsCase{"far to one side", BusAt({50, 0, 30}), false},
             SuitsCase{"already on it", BusAt({0, 0, 1}), false},
         }) {
        EXPECT_EQ(ReverseIntoBay::Suits(bay, c.bus), c.suits) << c.what;
    }
    // A bay across the lane: its mouth opens to +X, onto the lane the bus has driven along.
    const AutopilotGoal side = BayFacing({1, 0, 0});
    // Both buses have passed the bay at z = 0 while heading for +Z. They differ only in their
    // side: x = 12 is in front of a mouth opening to +X, x = -12 is behind it.
    EXPECT_TRUE(ReverseIntoBay::Suits(side, BusAt({12, 0, 20}))) << "driven past, its mouth towards the lane";
    EXPECT_FALSE(ReverseIntoBay::Suits(side, BusAt({-12, 0, 20}))) << "driven past behind its back wall";
    AutopilotGoal volume = bay;
    volume.kind = AutopilotGoal::Kind::DriveThrough;
    EXPECT_FALSE(ReverseIntoBay::Suits(volume, BusAt({0, 0, 30}))) << "a volume is driven through";
}

// One reverser takes all these calls in turn, so each command also depends on the states it was
// shown before.
TEST(ReverseIntoBay, WorksThePedalsAsAPlayerReverses) {
    ReverseIntoBay reverser(BayAtTheOrigin());
    DriveCommand standing = reverser.Drive(BusAt({0, 0, 30}), 0.02f);
    EXPECT_EQ(standing.brake, 0.0f) << "a brake held through the stop would not select reverse";
    EXPECT_EQ(standing.handbrake, 1.0f);
    // The brake has to be seen released before it is pressed; the loop allows up to 20 steps, or
    // 0.4 s, for the press to come.
    for (int step = 0; step < 20 && standing.brake == 0.0f; ++step)
        standing = reverser.Drive(BusAt({0, 0, 30}), 0.02f);
    EXPECT_GT(standing.brake, 0.0f) << "the brake pressed again at a standstill selects reverse";
    EXPECT_EQ(standing.throttle, 0.0f);
    EXPECT_EQ(standing.handbrake, 0.0f);

    DriveCommand rollingOn = reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, 4.0f), 0.02f);
    EXPECT_EQ(rollingOn.brake, 1.0f) << "still rolling forwards: brakes first";

    DriveCommand tooFast = reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, -4.0f), 0.02f);
    EXPECT_GT(tooFast.throttle, 0.0f) << "the throttle brakes while reversing";
    EXPECT_EQ(tooFast.brake, 0.0f);

    // 0.1 m from the bay and with no speed, the bus counts as parked and is held by the handbrake
    // alone.
    DriveCommand there = reverser.Drive(BusAt({0, 0, 0.1f}), 0.02f);
    EXPECT_TRUE(reverser.standing());
    EXPECT_EQ(there.handbrake, 1.0f);
    EXPECT_EQ(there.throttle, 0.0f) << "a throttle held at a standstill would select the forward gear";
    EXPECT_EQ(there.brake, 0.0f);
}

TEST(ReverseIntoBay, SteersTheWayTheBackOfTheBusMustGo) {
    // Negative steer is left. In RollingBus's terms, a speed of -1.5 times the tangent of a
    // negative angle is positive, so the nose swings to +X and the tail towards -X, back to the
    // line from x = 1.
    ReverseIntoBay reverser(BayAtTheOrigin());
    // Right of the line the back must go left, so the wheel turns left, and the other way round.
    EXPECT_LT(reverser.Drive(BusAt({1.0f, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f);
    EXPECT_GT(reverser.Drive(BusAt({-1.0f, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f);
    EXPECT_NEAR(reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f, 1e-4f);
}

// A bus on flat ground that answers the pedals as the game's buses do: the pedal against the gear
// brakes, and changes the gear only when pressed at a standstill (one held through the stop just
// holds the bus); the rear axle moves along the bus's heading and the steered wheels turn it.
struct RollingBus {
    BusState state;
    glm::vec3 axle;
    float travelledForwards = 0.0f;
    bool reversing = false;
    bool throttleHeld = false, brakeHeld = false;
    bool throttleShifts = false, brakeShifts = false;  // pressed at a standstill

    // The axle is the point that gets moved; the position is worked out from it again after each
    // step.
    explicit RollingBus(BusState start)
        : state(start), axle(start.position + start.forward * start.rearAxle) {}

    // Advances the bus by one step: gear first, then speed, then heading and place, each using the
    // result of the one before.
    void Apply(const DriveCommand& c, float dt) {
        float& v = state.speed;
        const bool standing = std::fabs(v) < 0.1f;
        // Whether a pedal may change the gear is settled at the moment it goes down. A brake
        // pressed at 4 m/s and held to a stop leaves brakeShifts false, so the bus stays in gear
        // until the pedal is released and pressed again.
        if (c.throttle > 0.0f && !throttleHeld) throttleShifts = standing;
        if (c.brake > 0.0f && !brakeHeld) brakeShifts = standing;
        throttleHeld = c.throttle > 0.0f;
        brakeHeld = c.brake > 0.0f;
        // In reverse the pedals trade roles: the brake drives the bus and the throttle slows it.
        float along = reversing ? c.brake : c.throttle;
        float against = reversing ? c.throttle : c.brake;
        if (along <= 0.0f && against > 0.0f && standing && (reversing ? throttleShifts : brakeShifts)) {
            reversing = !reversing;
            std::swap(along, against);
        }
        if (c.handbrake > 0.0f) {
            // The clamp makes braking end at zero instead of pushing the bus the other way. On the
            // pedal alone, a full press takes off 4 * 0.02 = 0.08 m/s a step, so a speed of 0.05
            // becomes exactly 0.
            v -= std::clamp(v, -6.0f * dt, 6.0f * dt);
        } else if (against > 0.0f) {
            v -= std::clamp(v, -4.0f * against * dt, 4.0f * against * dt);
        } else if (along > 0.0f) {
            v += (reversing ? -1.5f : 2.0f) * along * dt;
        }
        const float wheel = glm::radians(c.steer * state.maxSteerAngle);
        const glm::vec3 right{state.forward.z, 0.0f, -state.forward.x};
        // The heading turns by v * tan(wheel) / wheelbase radians a second: at -1.5 m/s and the
        // full 41° that is about -0.19. Adding a sideways vector lengthens the heading slightly,
        // hence the normalize.
        state.forward = glm::normalize(state.forward + right * (v * std::tan(wheel) / state.wheelbase * dt));
        axle += state.forward * (v * dt);
        state.position = axle - state.forward * state.rearAxle;
        if (v > 0.0f) travelledForwards += v * dt;
    }
};

struct ParkingCase {
    const char* what;
    glm::vec3 bayFacing;
    BusState bus;
    // Expected result of the manoeuvre, compared with whether swinging() was true after any step.
    bool swings;  // whether it has to pull forwards before it can back in
};

TEST(ReverseIntoBay, BacksIntoTheBayFromTheLaneOnlyThroughThePedalsAndTheWheel) {
    for (const ParkingCase& c : {
             ParkingCase{"in line behind", {0, 0, 1}, BusAt({0.8f, 0, 30}), false},
             ParkingCase{"across the lane, driven well past", {1, 0, 0}, BusAt({12, 0, 20}), false},
             ParkingCase{"across the lane, just past its mouth", {1, 0, 0}, BusAt({13, 0, 6}), true},
             ParkingCase{"at 45° to the lane", {0.7f, 0, 0.7f}, BusAt({10, 0, 26}), false},
         }) {
        // The 45° case is given as (0.7, 0, 0.7), slightly short of unit length, and the dot
        // product below needs unit vectors to be a cosine.
        const AutopilotGoal bay = BayFacing(glm::normalize(c.bayFacing));
        ASSERT_TRUE(ReverseIntoBay::Suits(bay, c.bus)) << c.what;
        ReverseIntoBay reverser(bay);
        RollingBus bus(c.bus);
        bool swung = false;
        // 6000 steps of 0.02 s give the bus two minutes to come to rest.
        for (int step = 0; step < 6000 && !reverser.standing(); ++step) {
            bus.Apply(reverser.Drive(bus.state, 0.02f), 0.02f);
            swung = swung || reverser.swinging();
        }
        ASSERT_TRUE(reverser.standing()) << c.what << ": never came to rest";
        EXPECT_LT(glm::length(bus.state.position - bay.position), 0.6f) << c.what;
        // A dot product above cos 4°, about 0.998, means the bus is within 4° of the bay's heading
        // and not parked the wrong way round.
        EXPECT_GT(glm::dot(bus.state.forward, bay.facing), std::cos(glm::radians(4.0f)))
            << c.what << ": not square";
        EXPECT_EQ(swung, c.swings) << c.what;
        EXPECT_LT(bus.travelledForwards, 15.0f) << c.what << ": a swing is a few metres";
    }
}

}  // namespace
}  // namespace app
