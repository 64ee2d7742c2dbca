/*
 * Assembles a guarded parking bay and connects its parts to the TriggerParking component on the
 * zone, which runs the check. Build makes the camera, the bay, the gate and both guards, and
 * stores the ones the check needs in that component's fields. The first guard's waypoint events
 * call back into TriggerParking to pause the check and to finish it. Both guards start with their
 * walkers off, so nothing moves until other code enables them. The gate likewise waits for its
 * animator's \"isOpen\" parameter.
 */
#include "scenes/gameplay/ParkingZoneFactory.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParameterPose.h"
#include "engine/core/World.h"
#include "engine/path/PathWalker.h"
#include "game/level/TriggerParking.h"
#include "game/vehicle/ManageSpline.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/PersonFigure.h"
#include "scenes/gameplay/PlacedObject.h"
#include "scenes/gameplay/StageLooks.h"
#include "scenes/gameplay/YawRotation.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kBayFloor{0.3f, 0.6f, 1.0f, 0.25f};
constexpr glm::vec4 kBayLines{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kParkingBlue{0.2f, 0.6f, 1.0f, 1.0f};
constexpr glm::vec4 kGatePost{0.35f, 0.36f, 0.4f, 1.0f};
constexpr glm::vec4 kBarrierRed{0.9f, 0.12f, 0.1f, 1.0f};
// The number is fixed here while the waypoints come from the stage's definition, so a round has to
// reach this waypoint for the check to finish.
constexpr int kEndOfTheRound = 4;  // the check ends once the first guard has passed this waypoint
constexpr float kGuardSpeed = 2.5f;
constexpr float kGuardPostOut = 1.6f;  // metres beside the bay's far corners

PersonLook GuardLook() {
    PersonLook look;
    look.shirt = {0.12f, 0.16f, 0.3f};
    look.trousers = {0.08f, 0.09f, 0.12f};
    look.headwear = PersonLook::Headwear::Cap;
    look.headwearColor = {0.1f, 0.12f, 0.22f};
    look.height = 1.82f;
    return look;
}

// The post is in the zone's own space, so guards turn and move with the bay. The walker is set up
// but disabled, which keeps the guard standing at the post; the caller decides what path it gets.
engine::GameObject& Guard(engine::World& world, engine::GameObject& zone, const char* name, glm::vec3 post) {
    engine::GameObject& guard = PersonFigure::Build(world, name, GuardLook(), &zone);
    guard.transform.SetLocalPosition(post);
    guard.transform.SetLocalRotation(YawRotation(180.0f));  // watching the bus come in
    guard.AddComponent<engine::Animator>();
    auto& walker = guard.AddComponent<engine::PathWalker>();
    walker.speed = kGuardSpeed;
    walker.followWaypointHeight = false;
    walker.SetEnabled(false);
    return guard;
}

}  // namespace

engine::GameObject& ParkingZoneFactory::Gate(engine::World& world, engine::GameObject& zone,
                                             const StageDefinition& stage, float width) {
    engine::GameObject& gate = world.CreateObject("gate", &zone);
    gate.transform.SetLocalPosition(stage.gate.position);
    gate.transform.SetLocalRotation(YawRotation(stage.gate.yaw));
    auto& animator = gate.AddComponent<engine::Animator>();
    // The hinge stands 0.6 m outside the opening. For a width of 4 it is at x = 2.6 and the
    // barrier is 5.2 long, reaching across to -2.6.
    const float postX = width * 0.5f + 0.6f;
    engine::GameObject& post = world.CreateObject("Post", &gate);
    post.transform.SetLocalPosition({postX, 0.6f, 0.0f});
    AddMeshRenderer(post, engine::MeshShape::Box, {0.4f, 1.2f, 0.4f}, kGatePost);
    // The barrier turns up about its post's top: along the gate when closed, standing when open.
    engine::GameObject& barrier = world.CreateObject("Barrier", &gate);
    barrier.transform.SetLocalPosition({postX, 1.1f, 0.0f});
    const float length = 2.0f * postX;
    // The mesh is shifted by half its length so that the object's origin lies at the hinge end;
    // without the shift the barrier would spin about its middle.
    AddMeshRenderer(barrier, engine::MeshShape::Box, {length, 0.14f, 0.14f}, kBarrierRed,
                    engine::MaterialKind::Flat, {-length * 0.5f, 0.0f, 0.0f});
    engine::GameObject& tip = world.CreateObject("BarrierTip", &barrier);
    tip.transform.SetLocalPosition({-length, 0.0f, 0.0f});
    AddMeshRenderer(tip, engine::MeshShape::Box, {0.16f, 0.18f, 0.18f}, glm::vec4(1.0f));
    auto& pose = barrier.AddComponent<engine::ParameterPose>();
    pose.animator = animator;
    pose.parameter = "isOpen";
    // Both positions are the hinge itself, so opening only turns the barrier. This reads the
    // transform, so it has to come after the barrier is placed.
    pose.closedPosition = pose.openPosition = barrier.transform.localPosition();
    // The barrier points towards -X from its hinge, so a negative turn about Z lifts the free end;
    // a positive one would push it into the ground.
    pose.openRotation = glm::angleAxis(glm::radians(-80.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    pose.secondsToMove = 1.2f;
    return gate;
}

// Order matters at the start: the camera has to be made before the other children of the zone,
// because it is expected to be the first. The bay's size sets where the posts, the camera and the
// gate's width go, while the gate's pose, the round and the pauses come from the stage.
engine::GameObject& ParkingZoneFactory::Build(engine::World& world, engine::GameObject& level,
                                              const LevelObjectDefinition& object) {
    const glm::vec3 bay = object.size;
    const StageDefinition& stage = object.stage;
    engine::GameObject& zone = PlacedObject(world, level, object);
    // The first child, shown while the check runs: a view over the bay from beyond the gate.
    StageLooks::Camera(world, zone, "SecurityCamera", {-bay.x - 5.0f, 7.0f, bay.z * 0.5f + 9.0f},
                       {0.0f, 1.0f, 0.0f}, 0.5f);
    auto& parking = zone.AddComponent<TriggerParking>();
    StageLooks::AddVolume(zone, bay);
    StageLooks::PaintBay(world, zone, bay, kBayFloor, kBayLines);
    StageLooks::AddApproach(world, zone, bay);
    parking.playerPosition = StageLooks::BusSpot(world, zone);
    parking.parkingPoint = StageLooks::Marker(world, zone, "parkingPoint", bay, kParkingBlue);
    parking.gate = Gate(world, zone, stage, bay.x);

    const float postX = bay.x * 0.5f + kGuardPostOut;
    const float postZ = bay.z * 0.5f;
    engine::GameObject& first = Guard(world, zone, "securityGuard", {-postX, 0.0f, postZ});
    // The round hangs under the zone and not under the guard, since waypoints parented to the
    // guard would move along with it. They are created in the definition's order, which is the
    // order the waypoint numbers used below refer to.
    engine::GameObject& round = world.CreateObject("GuardRound", &zone);
    for (const glm::vec3& point : stage.guardRound)
        world.CreateObject("Waypoint", &round).transform.SetLocalPosition(point);
    auto* walker = first.GetComponent<engine::PathWalker>();
    walker->pathContainer = round;
    // The listeners hold a Ref and test it before each call, so an empty reference makes the event
    // do nothing.
    const engine::Ref<TriggerParking> checker = &parking;
    for (const GuardPause& pause : stage.guardPauses) {
        // Copied out because the listener runs long after this loop, when `pause` can no longer be
        // relied on.
        const float seconds = pause.seconds;
        walker->EventAt(pause.at).AddListener(
            [checker, seconds] {
                if (checker) checker->Pause(seconds);
            },
            "Pause");
    }
    walker->EventAt(kEndOfTheRound)
        .AddListener(
            [checker] {
                if (checker) checker->FinishSecurityScan();
            },
            "FinishSecurityScan");
    parking.securityGuard = first;

    // The second guard walks the bus's own security path, wherever the bus stands.
    engine::GameObject& second = Guard(world, zone, "securityGuard2", {postX, 0.0f, postZ});
    auto& spline = second.AddComponent<ManageSpline>();
    spline.isSecurity = true;
    // This walker is given no path container and no waypoint events here; ManageSpline gets hold
    // of it instead.
    spline.spline = second.GetComponent<engine::PathWalker>();
    parking.securityGuard2 = second;
    return zone;
}

}  // namespace trailbus
