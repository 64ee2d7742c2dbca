// The HUD's parking guide in the real "GamePlay" scene: the plan of the bus at the bay it touches or
// is near, which corners are over the lines, and which way it tells the driver to move.
#include "OneLevelScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/FuelStation.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TriggerParking.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/level/TriggerParkingBusStopFinish.h"
#include "game/state/GameContext.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace trailbus {
namespace {

constexpr glm::vec3 kBay{0.0f, 0.6f, 70.0f};     // the bay's centre, the bus's height on the road
constexpr glm::vec3 kFarAway{0.0f, 0.6f, 5.0f};  // well short of the bay and its approach

constexpr glm::vec3 kTightBay{4.2f, 4.0f, 15.0f};
constexpr glm::vec3 kCareerBay{5.4f, 4.0f, 18.0f};

// A flat road with one bay of `kind` and `size`, facing along the road.
LevelDefinition RoadWithBay(LevelObjectKind kind, glm::vec3 size) {
    LevelDefinition level;
    level.name = "TestLevel";
    level.timeToStartLevel = 0.0f;
    level.timeToCompleteLevel = 10.0f;
    level.start.position = {0.0f, 0.6f, 0.0f};
    level.objects.push_back(
        testing::Box(LevelObjectKind::Terrain, "Ground", {0.0f, -0.5f, 100.0f}, {40.0f, 1.0f, 260.0f}));
    LevelObjectDefinition bay = testing::Box(kind, "Bay", {0.0f, 0.0f, kBay.z}, size);
    if (kind == LevelObjectKind::PickUpStop) bay.stage.spawnPoints = {{6.8f, 0.0f, 5.0f}};
    if (kind == LevelObjectKind::ParkingZone) {
        bay.stage.guardRound = {{-3, 0, 7}, {-3, 0, 0}, {-3, 0, -7}, {0, 0, -8}, {3, 0, -7}, {3, 0, -1}};
        bay.stage.gate.position = {0.0f, 0.0f, 8.5f};
    }
    bay.stage.checkpoint = 0;
    level.objects.push_back(bay);
    CheckpointDefinition next;
    next.pose.position = {0.0f, 2.5f, 150.0f};
    next.size = {24.0f, 5.0f, 3.0f};
    CheckpointDefinition atTheBay = next;
    atTheBay.pose.position.z = kBay.z;
    atTheBay.checkpointOnCollision = false;
    level.checkpoints = {atTheBay, next};
    return level;
}

class ParkingGuideScene : public ::testing::Test {
protected:
    void Play(LevelObjectKind kind, glm::vec3 bay = kTightBay,
              std::vector<BusDefinition> buses = testing::ShippedContent()->buses) {
        testing::PlayAsFirstCareerLevel(w, RoadWithBay(kind, bay), std::move(buses));
    }

    // Puts the bus `offset` metres from the bay's centre (x to the bay's right, z along it), turned
    // `yaw` degrees to the right, and lets a few frames pass.
    void Place(glm::vec2 offset, float yaw) {
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        Body().Teleport(kBay + glm::vec3(offset.x, 0.0f, offset.y), turn);
        w.Seconds(0.1);
    }
    void PlaceFarAway() {
        Body().Teleport(kFarAway, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        w.Seconds(0.1);
    }

    engine::RigidBody& Body() const {
        return *GameObjectsContainer::Instance->playerObj->GetComponent<engine::RigidBody>();
    }
    ParkingGuide& Guide() const { return *UIManagerObject::instance->parkingGuide; }
    bool PlanShown() const { return Guide().plan->ActiveInHierarchy(); }
    bool ArrowDrawn() const {
        return GameObjectsContainer::Instance->vehicleProp->Arrow->GetComponent<engine::MeshRenderer>()
            ->enabled();
    }
    float Gauge() const {
        return UIManagerObject::instance->parkingImageObj->GetComponent<engine::Image>()->fillAmount();
    }
    // Drives the bus by the hint alone (HintFollower, below) until it has parked in the pick-up
    // stop or two minutes have gone; gives each change of the hint, for a failure message.
    std::string DriveByTheHint();

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

struct PoseCase {
    const char* what;
    glm::vec2 offset;                        // metres: x to the bay's right, z towards its front end
    float yaw;                               // degrees to the right
    std::optional<std::set<BusCorner>> out;  // none where the case is only about the words
    const char* words;
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.what;
}

class ParkingGuidePose : public ParkingGuideScene, public ::testing::WithParamInterface<PoseCase> {};

// The default bus, 2.5 by 11 m, in the bay of 4.2 by 15 m: 0.85 m to spare each side, 2 m each end.
TEST_P(ParkingGuidePose, ShowsTheCornersOverTheLinesAndTheWayIn) {
    const PoseCase& c = GetParam();
    Play(LevelObjectKind::PickUpStop);
    Place(c.offset, c.yaw);
    ASSERT_TRUE(PlanShown());
    const BayFootprint& footprint = *Guide().shown();
    std::set<BusCorner> out;
    for (const BusCorner corner :
         {BusCorner::FrontLeft, BusCorner::FrontRight, BusCorner::RearRight, BusCorner::RearLeft}) {
        if (footprint.CornerOut(corner)) out.insert(corner);
    }
    if (c.out) {
        EXPECT_EQ(out, *c.out);
    }
    EXPECT_EQ(Guide().hint->text, c.words);
    // The guide's "in" is the gauge's: it fills only then.
    w.Seconds(0.5);
    EXPECT_EQ(Gauge() > 0.0f, out.empty());
}

using enum BusCorner;
const std::set<BusCorner> kAllOut{FrontLeft, FrontRight, RearRight, RearLeft};
INSTANTIATE_TEST_SUITE_P(
    ParkingGuide, ParkingGuidePose,
    ::testing::Values(
        PoseCase{"Centred", {0.0f, 0.0f}, 0.0f, std::set<BusCorner>{}, "STOP HERE"},
        PoseCase{"TooFarForward", {0.0f, 3.0f}, 0.0f, std::set{FrontLeft, FrontRight}, "BACK"},
        PoseCase{"TooFarBack", {0.0f, -3.0f}, 0.0f, std::set{RearLeft, RearRight}, "FORWARD"},
        PoseCase{"ShortOfTheBay", {0.0f, -14.0f}, 0.0f, kAllOut, "FORWARD"},
        // Parallel and off to one side with the road still ahead: steer towards the centre line.
        PoseCase{"OffToTheLeftFarOut", {-3.0f, -30.0f}, 0.0f, kAllOut, "FORWARD\nSTEER RIGHT"},
        PoseCase{"OffToTheRightFarOut", {2.5f, -22.0f}, 0.0f, kAllOut, "FORWARD\nSTEER LEFT"},
        PoseCase{"BackAndLeft", {-1.2f, -12.0f}, 0.0f, std::nullopt, "FORWARD\nSTEER RIGHT"},
        // Already heading across enough to arrive on the line: steer back, not further over.
        PoseCase{"LeftAndConverging", {-2.0f, -20.0f}, 20.0f, kAllOut, "FORWARD\nSTEER LEFT"},
        PoseCase{"LeftAndHeadingAway", {-2.0f, -20.0f}, -10.0f, kAllOut, "FORWARD\nSTEER RIGHT"},
        // In lengthwise but off to one side: no room ahead to move over, so back up onto the
        // centre line (backing, the wheel turned right swings the rear to the right).
        PoseCase{"OffToTheLeftInLengthwise",
                 {-1.2f, 0.0f},
                 0.0f,
                 std::set{FrontLeft, RearLeft},
                 "BACK\nSTEER RIGHT"},
        PoseCase{"OffToTheRightInLengthwise",
                 {1.2f, 0.0f},
                 0.0f,
                 std::set{FrontRight, RearRight},
                 "BACK\nSTEER LEFT"},
        PoseCase{"BesideTheBay", {4.5f, 0.0f}, 0.0f, kAllOut, "BACK\nSTEER LEFT"},
        PoseCase{
            "TurnedTenDegrees", {0.0f, 0.0f}, 10.0f, std::set{FrontRight, RearLeft}, "FORWARD\nSTEER LEFT"},
        // Reversed in: the end its nose points to is ahead, and left and right are the bus's own.
        PoseCase{"ReversedInTooFar", {0.0f, -3.0f}, 180.0f, std::set{FrontLeft, FrontRight}, "BACK"},
        PoseCase{"ReversedInOffToItsRight",
                 {-1.2f, 0.0f},
                 180.0f,
                 std::set{FrontRight, RearRight},
                 "BACK\nSTEER LEFT"}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.what); });

// A driver who does only what the hint says, looking at it a few times a second: the pedal for
// FORWARD or BACK held until the bus creeps at walking pace (let go and pressed again to change
// gear at a standstill, as the pedals want), the wheel at full lock for STEER LEFT or RIGHT, and
// for STOP HERE the pedals let go, braking only if the bus still rolls.
class HintFollower {
public:
    explicit HintFollower(engine::Input& input) : input_(input) {}

    void Look(const std::string& words, float speed) {
        float direction = 0.0f;
        if (words.starts_with("FORWARD")) direction = 1.0f;
        if (words.starts_with("BACK")) direction = -1.0f;
        float steer = 0.0f;
        if (words.ends_with("STEER LEFT")) steer = -1.0f;
        if (words.ends_with("STEER RIGHT")) steer = 1.0f;
        input_.SetAxis(engine::kAxisSteer, steer);

        float forwardPedal = 0.0f, backPedal = 0.0f;
        if (direction == 0.0f) {
            // Stop: the pedal against the roll brakes.
            if (speed > kRolling) backPedal = 1.0f;
            if (speed < -kRolling) forwardPedal = 1.0f;
        } else if (direction * speed < kCreep) {
            const bool standing = std::abs(speed) < kRolling;
            // A pedal held through a stop only holds the bus: let go of it once, then press again.
            const bool regrip = standing && heldStanding_ >= 2;
            heldStanding_ = standing ? heldStanding_ + 1 : 0;
            if (!regrip) (direction > 0.0f ? forwardPedal : backPedal) = 1.0f;
            if (regrip) heldStanding_ = 0;
        }
        input_.SetAxis(engine::kAxisThrottle, forwardPedal);
        input_.SetAxis(engine::kAxisBrake, backPedal);
    }

private:
    static constexpr float kCreep = 1.5f;     // m/s
    static constexpr float kRolling = 0.15f;  // m/s
    engine::Input& input_;
    int heldStanding_ = 0;
};

std::string ParkingGuideScene::DriveByTheHint() {
    const auto& vehicle =
        *GameObjectsContainer::Instance->playerObj->GetComponent<engine::VehicleController>();
    HintFollower driver(w.world.input());
    constexpr double kLookEvery = 0.2;  // seconds
    constexpr double kGiveUpAfter = 120.0;
    std::string seen;
    for (double t = 0.0; t < kGiveUpAfter && !testing::BayParked(w.world, LevelObjectKind::PickUpStop);
         t += kLookEvery) {
        const std::string words = PlanShown() ? Guide().hint->text : "";
        if (seen.empty() || !seen.ends_with(words + " | ")) seen += words + " | ";
        driver.Look(words, vehicle.m_speed);
        w.Seconds(kLookEvery);
    }
    return seen;
}

class ParkingGuideFollowed : public ParkingGuideScene, public ::testing::WithParamInterface<PoseCase> {};

// The default bus in the tight bay.
TEST_P(ParkingGuideFollowed, ADriverWhoFollowsTheHintGetsTheBusIntoTheBay) {
    Play(LevelObjectKind::PickUpStop);
    Place(GetParam().offset, GetParam().yaw);
    const std::string seen = DriveByTheHint();
    EXPECT_TRUE(testing::BayParked(w.world, LevelObjectKind::PickUpStop)) << "hints followed: " << seen;
}

INSTANTIATE_TEST_SUITE_P(
    ParkingGuide, ParkingGuideFollowed,
    ::testing::Values(PoseCase{"ParallelFarOutToTheLeft", {-3.0f, -35.0f}, 0.0f, std::nullopt, ""},
                      PoseCase{"ParallelFarOutToTheRight", {3.0f, -30.0f}, 0.0f, std::nullopt, ""},
                      PoseCase{"ParallelCloseToTheLeft", {-2.5f, -16.0f}, 0.0f, std::nullopt, ""},
                      PoseCase{"InLengthwiseToTheLeft", {-1.5f, 0.0f}, 0.0f, std::nullopt, ""},
                      PoseCase{"BesideTheBayToTheRight", {4.0f, 1.0f}, 0.0f, std::nullopt, ""},
                      PoseCase{"HeadingAcrossTheBay", {-2.0f, -8.0f}, 25.0f, std::nullopt, ""},
                      PoseCase{"PastTheEnd", {1.0f, 8.0f}, -5.0f, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.what); });

class ParkingGuideEveryBus : public ParkingGuideScene,
                             public ::testing::WithParamInterface<std::tuple<size_t, PoseCase>> {};

// Each shipped bus, alone in the garage, in a career stop's bay.
TEST_P(ParkingGuideEveryBus, ADriverWhoFollowsTheHintParksEveryBus) {
    const auto& [bus, pose] = GetParam();
    Play(LevelObjectKind::PickUpStop, kCareerBay, {testing::ShippedContent()->buses.at(bus)});
    Place(pose.offset, pose.yaw);
    const std::string seen = DriveByTheHint();
    EXPECT_TRUE(testing::BayParked(w.world, LevelObjectKind::PickUpStop)) << "hints followed: " << seen;
}

INSTANTIATE_TEST_SUITE_P(
    ParkingGuide, ParkingGuideEveryBus,
    ::testing::Combine(
        ::testing::Range(size_t{0}, testing::ShippedContent()->buses.size()),
        ::testing::Values(PoseCase{"ParallelFarOutToTheRight", {3.5f, -34.0f}, 0.0f, std::nullopt, ""},
                          PoseCase{"InLengthwiseToTheLeft", {-2.2f, 0.0f}, 0.0f, std::nullopt, ""},
                          PoseCase{"BesideTheBay", {5.0f, 1.0f}, 0.0f, std::nullopt, ""})),
    [](const ::testing::TestParamInfo<std::tuple<size_t, PoseCase>>& info) {
        return testing::ShippedContent()->buses.at(std::get<0>(info.param)).name +
               std::get<1>(info.param).what;
    });

class ParkingGuideBays : public ParkingGuideScene, public ::testing::WithParamInterface<LevelObjectKind> {
protected:
    bool Parked() const { return testing::BayParked(w.world, GetParam()); }
    // Whether the arrow floating over the bay is drawn; true for a kind without one.
    bool MarkerDrawn() const {
        for (const char* name : {"StopMarker", "parkingPoint", "PointArrow"}) {
            if (const engine::GameObject* marker = w.world.Find(name))
                return marker->GetComponent<engine::MeshRenderer>()->enabled();
        }
        return true;
    }
};

TEST_P(ParkingGuideBays, ShowsWhileTheBusTouchesTheBayAndThePlayerDrives) {
    Play(GetParam());
    EXPECT_FALSE(PlanShown());
    EXPECT_TRUE(ArrowDrawn());

    Place({-3.0f, -35.0f}, 0.0f);
    EXPECT_TRUE(PlanShown()) << "from the road well before the bay, off to one side";

    Place({1.2f, 0.0f}, 0.0f);
    EXPECT_TRUE(PlanShown());
    EXPECT_FALSE(ArrowDrawn()) << "the guidance arrow would cover the bay";
    EXPECT_FALSE(MarkerDrawn() && GetParam() != LevelObjectKind::FuelStation)
        << "it would cover the countdown";
    UIManagerObject::instance->ShowPauseMenu();
    w.Seconds(0.3);
    EXPECT_FALSE(PlanShown()) << "nothing is drawn over the pause menu";
    UIManagerObject::instance->HidePauseMenu();
    w.Seconds(0.1);
    EXPECT_TRUE(PlanShown());

    PlaceFarAway();
    EXPECT_FALSE(PlanShown());
    EXPECT_TRUE(ArrowDrawn());
    EXPECT_TRUE(MarkerDrawn());

    GameController::Instance->parkingSpeed = 1.0f;
    Place({0.0f, 0.0f}, 0.0f);
    w.Seconds(2.5);
    ASSERT_TRUE(Parked());
    EXPECT_FALSE(PlanShown()) << "the stage's scene plays without it";
    EXPECT_FALSE(Guide().shown().has_value());
    EXPECT_TRUE(ArrowDrawn());
}

INSTANTIATE_TEST_SUITE_P(ParkingGuide, ParkingGuideBays,
                         ::testing::Values(LevelObjectKind::PickUpStop, LevelObjectKind::ParkingZone,
                                           LevelObjectKind::FuelStation, LevelObjectKind::FinishStop),
                         [](const ::testing::TestParamInfo<LevelObjectKind>& info) {
                             switch (info.param) {
                                 case LevelObjectKind::ParkingZone:
                                     return std::string("ParkingZone");
                                 case LevelObjectKind::FuelStation:
                                     return std::string("FuelStation");
                                 case LevelObjectKind::FinishStop:
                                     return std::string("FinishStop");
                                 default:
                                     return std::string("BusStop");
                             }
                         });

}  // namespace
}  // namespace trailbus
