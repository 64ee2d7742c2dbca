// The route stages in the real "GamePlay" scene, each in a small level of the test's own: bus stops,
// parking zones, fuel stations, the checkpoint chain and the continue after a failure.
#include "OneLevelScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/path/PathWalker.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "game/level/CheckpointController.h"
#include "game/level/FuelStation.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/level/TriggerParking.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/level/TriggerParkingBusStopFinish.h"
#include "game/state/GameContext.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleCameraController.h"
#include "game/vehicle/VehicleProperties.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

// Road() starts the bus here, and the continue before any checkpoint must bring it back to within
// a centimetre of it.
constexpr glm::vec3 kStart{0.0f, 0.6f, 0.0f};
constexpr glm::vec3 kBay{0.0f, 0.6f, 40.0f};      // every test's stage stands here
// A bay at z 40 is 15 m long and so begins at 32.5, which leaves the bus clear of it here; the
// gauge tests use this spot to make a stage let go.
constexpr glm::vec3 kFarAway{0.0f, 0.6f, 15.0f};  // on the road, away from every volume
// Offsets from the stop's centre. At x 6.8 the passengers stand well outside the bay, whose half
// width is 2.1 m. The drop-off test relies on there being two and compares the first one's
// position.
const std::vector<glm::vec3> kTwoWaiting{{6.8f, 0.0f, 5.0f}, {6.8f, 0.0f, 3.2f}};

// The box is centred on `z`, so the default stage covers z 32.5 to 47.5. The link to a checkpoint
// is left to the caller, who sets stage.checkpoint once the object is in the level.
LevelObjectDefinition Stage(LevelObjectKind kind, const std::string& name, float z = kBay.z) {
    LevelObjectDefinition object;
    object.kind = kind;
    object.name = name;
    object.pose.position = {0.0f, 0.0f, z};
    object.size = {4.2f, 4.0f, 15.0f};
    if (kind == LevelObjectKind::PickUpStop || kind == LevelObjectKind::DropOffStop)
        object.stage.spawnPoints = kTwoWaiting;
    if (kind == LevelObjectKind::ParkingZone) {
        object.stage.guardRound = {{-3, 0, 7}, {-3, 0, 0}, {-3, 0, -7}, {0, 0, -8}, {3, 0, -7}, {3, 0, -1}};
        object.stage.gate.position = {0.0f, 0.0f, 8.5f};
    }
    return object;
}

// The volume stands on the road, from y 0 to 5, and reaches 1.5 m either side of `z`. Pass false
// for `onCollision` where a stage reports the checkpoint itself; otherwise driving into the bay
// could advance the chain before the stage has played.
CheckpointDefinition Point(float z, bool onCollision = true) {
    CheckpointDefinition point;
    point.pose.position = {0.0f, 2.5f, z};
    point.size = {24.0f, 5.0f, 3.0f};
    point.checkpointOnCollision = onCollision;
    return point;
}

// A flat road with the bus at its start, no objective and a long countdown.
LevelDefinition Road() {
    LevelDefinition level;
    level.name = "TestLevel";
    level.timeToStartLevel = 0.0f;
    // In minutes: the time-out test sets 0.05 here to get three seconds.
    level.timeToCompleteLevel = 10.0f;
    level.start.position = kStart;
    LevelObjectDefinition ground;
    ground.kind = LevelObjectKind::Terrain;
    ground.name = "Ground";
    // The slab is 1 m thick, so its top lies at y 0. It runs from z -30 to 230 and 20 m to either
    // side; a bus put beyond that falls.
    ground.pose.position = {0.0f, -0.5f, 100.0f};
    ground.size = {40.0f, 1.0f, 260.0f};
    level.objects.push_back(ground);
    return level;
}

// Each test builds a level, calls Play and only then uses the accessors, because they reach the
// running scene through the game's own instances. Teleporting stands in for most of the driving,
// and simulated time does the rest.
class Stages : public ::testing::Test {
protected:
    // Plays `level` as career level 1 with the shipped passengers and the given buses, until the
    // player has the controls.
    void Play(LevelDefinition level, std::vector<BusDefinition> buses = testing::ShippedContent()->buses) {
        testing::PlayAsFirstCareerLevel(w, std::move(level), std::move(buses));
    }

    engine::GameObject& Bus() const { return *GameObjectsContainer::Instance->playerObj; }
    engine::RigidBody& Body() const { return *Bus().GetComponent<engine::RigidBody>(); }
    // Also turns the bus to face along the road. Let some time run before checking a stage or
    // checkpoint, since they react as the world is stepped.
    void Place(glm::vec3 at) { Body().Teleport(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
    UIManagerObject& Hud() const { return *UIManagerObject::instance; }
    engine::Image& Gauge() const { return *Hud().parkingImageObj->GetComponent<engine::Image>(); }
    CheckpointController& Chain() const { return *GameObjectsContainer::checkCon; }
    // An empty reference counts as not shown, so a negative check does not tell a hidden object
    // from one that is not set.
    bool Shown(const engine::Ref<engine::GameObject>& object) const {
        return object && object->ActiveInHierarchy();
    }
    std::string Clock() const { return GameObjectsContainer::Instance->timeCon->timecounterText->text; }

    // The world has to come first: the context scope is built on it, and members are destroyed in
    // reverse order, so the scope ends while the world still exists.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
};

// How each kind of bay fills its gauge and lets it go, with the stop gauge at 0.5 a second.
struct GaugeCase {
    // Becomes part of the GoogleTest name, so it must be unique within the suite and made of
    // letters and digits only.
    const char* what;
    LevelObjectKind kind;
    float drainedAfterHalfASecondOut;  // from 0.5
};

class StageGauge : public Stages, public ::testing::WithParamInterface<GaugeCase> {
protected:
    // The finish stop fills an image of its own, while the other kinds share the HUD's gauge. Call
    // it after Play, as it looks the finish stop up in the scene.
    engine::Image& StageGaugeOf(LevelObjectKind kind) const {
        if (kind != LevelObjectKind::FinishStop) return Gauge();
        return *w.world.FindObjectOfType<TriggerParkingBusStopFinish>()->image;
    }
    bool Parked(LevelObjectKind kind) const { return testing::BayParked(w.world, kind); }
};

// One cycle for every kind of bay: fill halfway, leave, run empty, then fill to the end. The
// second fill has to begin at exactly zero for its 1.9 s and 2.1 s limits to mean anything.
TEST_P(StageGauge, FillsInTwoSecondsInsideAndLetsGoOutside) {
    const GaugeCase& c = GetParam();
    LevelDefinition level = Road();
    level.objects.push_back(Stage(c.kind, "Bay"));
    level.checkpoints = {Point(40.0f, false), Point(120.0f)};
    // back() is the bay pushed just above. Checkpoint 0 lies on the bay but ignores collisions, so
    // it is the bay that reports it.
    level.objects.back().stage.checkpoint = 0;
    Play(level);
    GameController::Instance->parkingSpeed = 0.5f;
    engine::Image& gauge = StageGaugeOf(c.kind);

    Place(kBay);
    w.Seconds(1.0);
    EXPECT_NEAR(gauge.fillAmount(), 0.5f, 0.03f);
    Place(kFarAway);
    w.Seconds(0.5);
    EXPECT_NEAR(gauge.fillAmount(), c.drainedAfterHalfASecondOut, 0.03f);
    // Long enough for the slowest case: the finish stop has 0.375 left and loses 0.25 a second, so
    // it is empty after 1.5 s. The time left over would show a gauge that went on below zero.
    w.Seconds(2.0);
    EXPECT_EQ(gauge.fillAmount(), 0.0f) << "never below empty";

    Place(kBay);
    // At 0.5 a second this gives 0.95, just short of full; the 0.2 s that follow would take it to
    // 1.05, so the bay must park the bus between the two checks.
    w.Seconds(1.9);
    EXPECT_FALSE(Parked(c.kind));
    w.Seconds(0.2);
    EXPECT_TRUE(Parked(c.kind));
    EXPECT_TRUE(Body().isKinematic);
    // Parking sets the bus down at y 0.34 on the bay's centre, lower than the 0.6 it was
    // teleported to.
    EXPECT_NEAR(glm::distance(Bus().transform.position(), glm::vec3(0.0f, 0.34f, 40.0f)), 0.0f, 0.01f);
}

// Half a second outside, starting from 0.5: the parking zone and the fuel station drop straight to
// 0, the bus stop loses 0.5 * 0.5 and keeps 0.25, and the finish stop loses 0.25 * 0.5 and keeps
// 0.375.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageGauge,
    ::testing::Values(GaugeCase{"ParkingZoneEmptiesOnLeaving", LevelObjectKind::ParkingZone, 0.0f},
                      GaugeCase{"FuelStationEmptiesOnLeaving", LevelObjectKind::FuelStation, 0.0f},
                      GaugeCase{"BusStopDrainsAtItsFillRate", LevelObjectKind::PickUpStop, 0.25f},
                      // Its own rates whatever the stop gauge's: 0.5 in, 0.25 out.
                      GaugeCase{"FinishStopDrainsAtHalfItsRate", LevelObjectKind::FinishStop, 0.375f}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.what); });

TEST_F(Stages, TheFinishStopKeepsItsOwnRatesWhateverTheStopGauge) {
    LevelDefinition level = Road();
    level.objects.push_back(Stage(LevelObjectKind::FinishStop, "Finish"));
    Play(level);
    GameController::Instance->parkingSpeed = 0.1f;
    Place(kBay);
    // At its own 0.5 a second the finish stop is full after 2 s. Had it followed the stop gauge's
    // 0.1, it would hold only 0.21 by now.
    w.Seconds(2.1);
    EXPECT_TRUE(w.world.FindObjectOfType<TriggerParkingBusStopFinish>()->parked());
    EXPECT_TRUE(Hud().isAnyPanel) << "arriving completes the level";
}

TEST_F(Stages, ALevelThatStartsAtAStopPlaysItsSceneASecondInWithoutTheStopCamera) {
    LevelDefinition level = Road();
    level.start.position = kBay;
    LevelObjectDefinition depot = Stage(LevelObjectKind::PickUpStop, "Depot");
    depot.stage.autoStart = true;
    depot.stage.checkpoint = 0;
    level.objects.push_back(depot);
    level.checkpoints = {Point(40.0f, false), Point(120.0f)};
    Play(level);
    auto* stop = w.world.FindObjectOfType<TriggerParkingBusStop>();
    ASSERT_NE(stop, nullptr);
    // The level-start view is found by position, so it has to stay the stop's first child.
    engine::GameObject& startView = *stop->gameObject().GetChild(0);

    w.Seconds(0.4);  // 0.9 s into the level
    EXPECT_FALSE(stop->parked());
    EXPECT_FALSE(startView.ActiveSelf());
    w.Seconds(0.2);
    EXPECT_TRUE(stop->parked());
    EXPECT_TRUE(Body().isKinematic);
    EXPECT_TRUE(startView.ActiveSelf());
    EXPECT_FALSE(Shown(stop->cam));
    EXPECT_FALSE(Shown(GameObjectsContainer::Instance->MainCamera));
    EXPECT_EQ(Hud().dialogText->text, "PLEASE WAIT FOR PASSENGERS ");
    EXPECT_EQ(Gauge().fillAmount(), 0.0f) << "no gauge to fill";

    // Passengers walk on from one second after, are seated after five, and the door has closed
    // three seconds later: driving resumes and the stop reports its checkpoint.
    w.Seconds(5.0);
    EXPECT_TRUE(Shown(GameObjectsContainer::Instance->vehicleProp->SittingPropCivilian));
    // The scene began one second into the level and is now about 5.1 s old: the passengers are
    // seated, but the door is not due to have closed until 8 s. The next 3.1 s bring it to about
    // 8.2 s, when the checkpoint counts.
    EXPECT_EQ(Chain().CheckpointId, 0);
    w.Seconds(3.1);
    EXPECT_EQ(Chain().CheckpointId, 1);
    EXPECT_TRUE(Shown(GameObjectsContainer::Instance->MainCamera));
    EXPECT_FALSE(startView.ActiveSelf()) << "the level-start view closes with the scene";
    EXPECT_TRUE(Shown(Hud().controllButton));
    EXPECT_TRUE(w.world.FindObjectOfType<TriggerParkingBusStop>(true) == nullptr)
        << "a pick-up stop serves once and is gone";
}

// Which template each waiting passenger is made from and which of the bus's routes it is given.
struct WaitingCase {
    const char* what;
    bool civilian;
    // Needs one entry for each of the three spawn points, because the test reads it by passenger
    // index.
    std::vector<std::string> made;  // passenger i's template
};

class WaitingPassengers : public Stages, public ::testing::WithParamInterface<WaitingCase> {};

TEST_P(WaitingPassengers, PassengerIStandsAtPointIOnRouteI) {
    const WaitingCase& c = GetParam();
    std::vector<BusDefinition> buses = testing::ShippedContent()->buses;
    // Gives each bus at least three routes by repeating its first, so that passenger and route
    // numbers can be matched one to one. A bus must have one route to begin with, and the one
    // played must not have more than three, or the size check below fails.
    for (BusDefinition& bus : buses) {
        while (bus.PickUpPath.size() < 3) bus.PickUpPath.push_back(bus.PickUpPath.front());
    }
    LevelDefinition level = Road();
    level.isCivilian = c.civilian;
    level.isConstructionWorker = !c.civilian;
    LevelObjectDefinition stop = Stage(LevelObjectKind::PickUpStop, "PickUp");
    stop.stage.spawnPoints = {{6.8f, 0.0f, 5.0f}, {6.8f, 0.0f, 3.2f}, {6.8f, 0.0f, 1.4f}};
    level.objects.push_back(stop);
    Play(level, buses);

    const std::vector<engine::Ref<engine::PathWalker>>& waiting = LevelManger::instance->civilians;
    const std::vector<engine::Ref<engine::GameObject>>& routes =
        GameObjectsContainer::Instance->vehicleProp->PickUpPath;
    // Both sizes are asserted because the loop indexes the two lists; a mismatch ends the test
    // here instead of reading past an end.
    ASSERT_EQ(waiting.size(), 3u);
    ASSERT_EQ(routes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Spawn points are relative to the stop, so passenger 0 is expected at (6.8, 0, 45).
        const glm::vec3 point = glm::vec3(0.0f, 0.0f, kBay.z) + stop.stage.spawnPoints[i];
        EXPECT_EQ(waiting[i]->gameObject().name, c.made[i]);
        EXPECT_NEAR(glm::distance(waiting[i]->transform().position(), point), 0.0f, 0.01f);
        // Compares the objects themselves: padded routes are copies of the first, so comparing
        // their points could not tell which one a passenger was given.
        EXPECT_EQ(waiting[i]->pathContainer.Get(), routes[i].Get()) << "passenger " << i;
        EXPECT_FALSE(waiting[i]->enabled()) << "standing until the bus has stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, WaitingPassengers,
    ::testing::Values(
        WaitingCase{"CiviliansAreEachTheirOwnTemplate", true, {"Civilian0", "Civilian1", "Civilian2"}},
        WaitingCase{"ConstructionWorkersShareOne",
                    false,
                    {"ConstructionWorker", "ConstructionWorker", "ConstructionWorker"}}),
    [](const ::testing::TestParamInfo<WaitingCase>& info) { return std::string(info.param.what); });

TEST_F(Stages, ABusWithoutDropOffPathsStillPlaysTheSceneAndCompletesTheLevel) {
    std::vector<BusDefinition> buses = testing::ShippedContent()->buses;
    for (BusDefinition& bus : buses) bus.DropOffPath.clear();
    LevelDefinition level = Road();
    level.objects.push_back(Stage(LevelObjectKind::DropOffStop, "DropOff", 60.0f));
    level.checkpoints = {Point(30.0f)};
    Play(level, buses);

    // Passes the level's only checkpoint, at z 30, before going to the stop. That alone does not
    // complete the level, since the drop-off stop is its last objective.
    Place({0.0f, 0.6f, 28.0f});
    w.Seconds(0.5);
    Place({0.0f, 0.6f, 60.0f});
    w.Seconds(2.5 + 1.1);
    ASSERT_EQ(LevelManger::instance->civilians.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const engine::PathWalker& walker = *LevelManger::instance->civilians[i];
        // The walker is switched on even with no route to follow; the scene goes on by time and
        // does not wait for an arrival.
        EXPECT_TRUE(walker.IsActiveAndEnabled());
        EXPECT_FALSE(walker.pathContainer) << "the passenger keeps the template's path: none";
    }
    w.Seconds(4.0);
    const glm::vec3 spawn = glm::vec3(0.0f, 0.0f, 60.0f) + kTwoWaiting[0];
    EXPECT_NEAR(glm::distance(LevelManger::instance->civilians[0]->transform().position(), spawn), 0.0f,
                0.01f)
        << "without a path the passenger stands where it was made";
    EXPECT_FALSE(Hud().isAnyPanel);
    // The level is still open 7.6 s after the bus was put at the stop and complete at 9.2 s, so
    // the scene has to end between the two.
    w.Seconds(1.6);
    EXPECT_TRUE(Hud().isAnyPanel) << "the scene ends in the level's completion";
}

TEST_F(Stages, OnlyTheCurrentCheckpointReactsAndTheLastCompletesTheLevelWithoutAFinalPoint) {
    LevelDefinition level = Road();
    level.checkpoints = {Point(40.0f), Point(80.0f), Point(120.0f)};
    Play(level);
    CheckpointController& chain = Chain();
    ASSERT_EQ(chain.CheckpointsList.size(), 3u);
    EXPECT_EQ(chain.CheckpointsList[1]->gameObject().name, "Checkpoint 1");

    // The spots used here are 2 m short of a checkpoint's centre, half a metre before its volume;
    // it is the bus's length that reaches in.
    Place({0.0f, 0.6f, 118.0f});  // the third, hidden
    w.Seconds(0.5);
    EXPECT_EQ(chain.CheckpointId, 0);
    EXPECT_FALSE(Shown(Hud().CheckpointText));
    for (const float z : {38.0f, 78.0f}) {
        Place({0.0f, 0.6f, z});
        w.Seconds(0.5);
    }
    EXPECT_EQ(chain.CheckpointId, 2);
    EXPECT_TRUE(Shown(Hud().CheckpointText));
    // The guidance arrow must already point at the checkpoint that has just become current.
    EXPECT_EQ(GameObjectsContainer::Instance->vehicleProp->Arrow->GetComponent<LookAtTargetController>()
                  ->Target.Get(),
              &chain.CheckpointsList[2]->gameObject());
    EXPECT_FALSE(Hud().isAnyPanel);
    Place({0.0f, 0.6f, 118.0f});
    w.Seconds(0.5);
    // The id is the index of the current checkpoint, so once the last is passed it equals the
    // list's size and no checkpoint is current.
    EXPECT_EQ(chain.CheckpointId, 3);
    EXPECT_TRUE(Hud().isAnyPanel);
    EXPECT_TRUE(Shown(Hud().LevelCompleteText));
}

// Pausing during a stage's scene: closing the menu goes back to the scene, not to driving.
TEST_F(Stages, ThePauseMenuOverAStopsSceneReturnsToTheScene) {
    LevelDefinition level = Road();
    level.objects.push_back(Stage(LevelObjectKind::PickUpStop, "PickUp"));
    level.checkpoints = {Point(40.0f, false), Point(120.0f)};
    level.objects.back().stage.checkpoint = 0;
    Play(level);
    // The bus was driven there: the first throttle has released it.
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    w.Seconds(0.2);
    w.world.input().SetAxis(engine::kAxisThrottle, 0.0f);
    Place(kBay);
    w.Seconds(3.0);
    auto* stop = w.world.FindObjectOfType<TriggerParkingBusStop>();
    ASSERT_TRUE(stop && stop->parked());

    Hud().ShowPauseMenu();
    // Time spent in the menu must not move the scene on: right after closing it the controls are
    // still hidden and the level clock is still stopped.
    w.Seconds(5.0);
    Hud().HidePauseMenu();
    w.Frames(1);
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(Shown(Hud().controllButton));
    EXPECT_FALSE(GameObjectsContainer::Instance->timeCon->isTimerOn);
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    w.Seconds(2.0);
    EXPECT_TRUE(Body().isKinematic) << "the throttle does not release the bus in the middle of the scene";
    w.world.input().SetAxis(engine::kAxisThrottle, 0.0f);

    // With the 2 s above this makes 8.5 s since the menu closed, more than the 8 s a whole pick-up
    // scene takes, so it has ended however far it had got before the pause.
    w.Seconds(6.5);
    EXPECT_EQ(Chain().CheckpointId, 1);
    EXPECT_TRUE(Shown(Hud().controllButton));
    EXPECT_TRUE(GameObjectsContainer::Instance->timeCon->isTimerOn);
}

// The continue after a failure: the bus goes back to the respawn spot of the last checkpoint
// reached, or to the start, and the player drives on.
class Respawn : public Stages {
protected:
    // Runs Play before each test. Checkpoint 0's respawn spot is off the centre line, past the
    // checkpoint and turned by 90 degrees, so it cannot be mistaken for the start or for the
    // checkpoint itself.
    void SetUp() override {
        LevelDefinition level = Road();
        level.checkpoints = {Point(40.0f), Point(80.0f)};
        level.checkpoints[0].respawn = Pose{{2.0f, 0.6f, 45.0f}, 90.0f};
        LevelObjectDefinition fall;
        fall.kind = LevelObjectKind::FallZone;
        fall.name = "FallZone";
        // Its top is at y -14, far below the road, and it extends well past the ground on all
        // sides, so it catches a bus that leaves the road anywhere.
        fall.pose.position = {0.0f, -15.0f, 100.0f};
        fall.size = {300.0f, 2.0f, 400.0f};
        level.objects.push_back(fall);
        Play(level);
    }

    // x 60 is 40 m beyond the road's edge, so nothing holds the bus up; five seconds cover the
    // drop and the opening of the fail menu. It returns void because ASSERT_TRUE needs that, and a
    // failed assertion leaves only this helper.
    void FallOff() {
        Place({60.0f, 3.0f, 60.0f});
        w.Seconds(5.0);
        ASSERT_TRUE(Shown(Hud().levelFailMenu));
    }
};

TEST_F(Respawn, BeforeAnyCheckpointTheBusGoesBackToTheStart) {
    FallOff();
    LevelManger::RespawnNow();
    // Checked without running a frame, so RespawnNow has to move the bus before it returns.
    EXPECT_NEAR(glm::distance(Bus().transform.position(), kStart), 0.0f, 0.01f);
}

TEST_F(Respawn, AfterAFallTheBusStandsOnTheLastCheckpointsSpotAndDrivesOnWithTheClockAsItWas) {
    Place({0.0f, 0.6f, 38.0f});
    w.Seconds(0.5);
    ASSERT_EQ(Chain().CheckpointId, 1);
    FallOff();
    // Read while the fail menu is up and compared one frame after the continue, too short a time
    // for the seconds shown to hide a change made by the fall.
    const std::string clock = Clock();
    LevelManger::RespawnNow();
    w.Frames(1);

    EXPECT_EQ(Clock(), clock) << "a fall does not change the clock";
    EXPECT_NEAR(glm::distance(Bus().transform.position(), glm::vec3(2.0f, 0.6f, 45.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::angle(Bus().transform.rotation()), glm::radians(90.0f), 0.01f);
    // Exactly zero, because the fall's speed must not carry over and the bus is held until the
    // throttle is pressed.
    EXPECT_EQ(glm::length(Body().velocity()), 0.0f);
    EXPECT_FALSE(Shown(Hud().levelFailMenu));
    EXPECT_FALSE(Hud().isAnyPanel);
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_EQ(Chain().CheckpointId, 1) << "the same checkpoint stays current";
    w.Seconds(1.0);
    VehicleCameraController& camera = *GameObjectsContainer::Instance->vehicleCameraCon;
    EXPECT_TRUE(camera.target) << "the fall dropped the camera's target; the continue gives it back";
    // The camera follows an object within the bus, so the test climbs from it to the vehicle's
    // properties and checks that they belong to the current bus.
    EXPECT_EQ(camera.target->GetComponentInParent<VehicleProperties>(),
              GameObjectsContainer::Instance->vehicleProp.Get());
    EXPECT_TRUE(Bus().GetComponent<engine::VehiclePlayerInput>()->enabled());
    EXPECT_TRUE(Shown(Hud().drivingControlsCanvas));

    // The bus waits for the throttle, then drives on.
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    w.Seconds(2.0);
    EXPECT_GT(glm::length(Body().velocity()), 1.0f);
}

TEST_F(Stages, AfterATimeOutTheContinueAddsTwoMinutesAndTheClockCanRunOutAgain) {
    LevelDefinition level = Road();
    level.timeToCompleteLevel = 0.05f;  // three seconds
    Play(level);
    w.Seconds(6.0);
    ASSERT_TRUE(Shown(Hud().levelFailMenu));
    // Reason 2 is the time-out, which rules out a failure from some other cause.
    ASSERT_EQ(Hud().LevelFailReason, 2);
    LevelManger::RespawnNow();
    w.Seconds(0.5);
    // Nothing was left on the clock, so it restarts from 120 s; half a second later 119.5 s
    // remain, shown rounded down.
    EXPECT_EQ(Clock(), "01:59");
    EXPECT_FALSE(Shown(Hud().levelFailMenu));

    // More than the 119.5 s that remain, so the clock reaches zero again without the bus having
    // been driven.
    w.Seconds(122.0);
    EXPECT_TRUE(Shown(Hud().levelFailMenu)) << "the second time-out fails the level again";
}

}  // namespace
}  // namespace trailbus
