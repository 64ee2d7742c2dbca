#include "app/autopilot/ReverseIntoBay.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A bay at the origin facing +Z.
AutopilotGoal BayAtTheOrigin() {
    AutopilotGoal bay;
    bay.kind = AutopilotGoal::Kind::StandInBay;
    bay.position = {0.0f, 0.0f, 0.0f};
    bay.facing = {0.0f, 0.0f, 1.0f};
    return bay;
}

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

TEST(ReverseIntoBay, BacksOnlyIntoABayBehindTheBusAlongItsOwnLine) {
    const AutopilotGoal bay = BayAtTheOrigin();
    for (const SuitsCase& c : {
             SuitsCase{"behind, in line", BusAt({0, 0, 30}), true},
             SuitsCase{"behind, a little to one side", BusAt({2, 0, 40}), true},
             SuitsCase{"ahead of the bus", BusAt({0, 0, -30}), false},
             SuitsCase{"facing the bay", BusAt({0, 0, 30}, {0, 0, -1}), false},
             SuitsCase{"turned across it", BusAt({0, 0, 30}, {1, 0, 0}), false},
             SuitsCase{"far to one side", BusAt({12, 0, 30}), false},
             SuitsCase{"already on it", BusAt({0, 0, 1}), false},
         }) {
        EXPECT_EQ(ReverseIntoBay::Suits(bay, c.bus), c.suits) << c.what;
    }
    AutopilotGoal volume = bay;
    volume.kind = AutopilotGoal::Kind::DriveThrough;
    EXPECT_FALSE(ReverseIntoBay::Suits(volume, BusAt({0, 0, 30}))) << "a volume is driven through";
}

TEST(ReverseIntoBay, WorksThePedalsAsAPlayerReverses) {
    ReverseIntoBay reverser(BayAtTheOrigin());
    DriveCommand standing = reverser.Drive(BusAt({0, 0, 30}), 0.02f);
    EXPECT_GT(standing.brake, 0.0f) << "the brake held at a standstill selects reverse";
    EXPECT_EQ(standing.throttle, 0.0f);

    DriveCommand rollingOn = reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, 4.0f), 0.02f);
    EXPECT_EQ(rollingOn.brake, 1.0f) << "still rolling forwards: brakes first";

    DriveCommand tooFast = reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, -4.0f), 0.02f);
    EXPECT_GT(tooFast.throttle, 0.0f) << "the throttle brakes while reversing";
    EXPECT_EQ(tooFast.brake, 0.0f);

    DriveCommand there = reverser.Drive(BusAt({0, 0, 0.1f}), 0.02f);
    EXPECT_TRUE(reverser.standing());
    EXPECT_EQ(there.handbrake, 1.0f);
    EXPECT_EQ(there.throttle, 0.0f) << "a throttle held at a standstill would select the forward gear";
    EXPECT_EQ(there.brake, 0.0f);
}

TEST(ReverseIntoBay, SteersTheWayTheBackOfTheBusMustGo) {
    ReverseIntoBay reverser(BayAtTheOrigin());
    // Right of the line the back must go left, so the wheel turns left, and the other way round.
    EXPECT_LT(reverser.Drive(BusAt({1.0f, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f);
    EXPECT_GT(reverser.Drive(BusAt({-1.0f, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f);
    EXPECT_NEAR(reverser.Drive(BusAt({0, 0, 30}, {0, 0, 1}, -1.5f), 0.02f).steer, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace app
