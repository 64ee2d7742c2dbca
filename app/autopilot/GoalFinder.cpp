/*
 * Turns the scene's current guidance into one AutopilotGoal, either a bay to stand in or a volume
 * to drive through. Current starts from the arrow's target and swaps a checkpoint that isn't taken
 * by collision for the stage that reports it; without a target it searches for a stage that ends
 * the level. Both ways end in Bay or Volume, which fill in the position and a level facing.
 * Nothing is kept between calls, so each answer reflects the scene as it stands.
 */
#include "app/autopilot/GoalFinder.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/Checkpoint.h"
#include "game/level/FuelStation.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TriggerParking.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/level/TriggerParkingBusStopFinish.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleProperties.h"

#include <glm/geometric.hpp>

namespace app {
namespace {

using trailbus::Checkpoint;
using trailbus::FuelStation;
using trailbus::TriggerParking;
using trailbus::TriggerParkingBusStop;
using trailbus::TriggerParkingBusStopFinish;

// Drops the height and rescales to unit length, so (0.6, 0.8, 0) becomes (1, 0, 0). An object
// facing almost straight up or down leaves nothing to normalise and gets +z instead of a division
// by about zero.
glm::vec3 FlatFacing(const engine::GameObject& object) {
    glm::vec3 forward = object.transform.forward();
    forward.y = 0.0f;
    return glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
}

engine::GameObject* ArrowTarget() {
    const trailbus::GameObjectsContainer* container = trailbus::GameObjectsContainer::Instance;
    if (!container || !container->vehicleProp || !container->vehicleProp->Arrow) return nullptr;
    const auto* arrow = container->vehicleProp->Arrow->GetComponent<trailbus::LookAtTargetController>();
    engine::GameObject* target = arrow ? arrow->Target.Get() : nullptr;
    // An inactive target counts as none, which sends Current on to EndingStage.
    return target && target->ActiveInHierarchy() ? target : nullptr;
}

AutopilotGoal Volume(engine::GameObject& object) {
    AutopilotGoal goal;
    goal.object = object;
    goal.facing = FlatFacing(object);
    goal.position = object.transform.position();
    // Driven through at its floor, where the way is.
    if (const auto* box = object.GetComponent<engine::BoxCollider>())
        goal.position =
            object.transform.TransformPoint(box->center - glm::vec3(0.0f, box->size.y * 0.5f, 0.0f));
    return goal;
}

// `stage` is named; `spot` is where the stage puts the bus, or the bay's centre when it puts it nowhere.
AutopilotGoal Bay(engine::GameObject& stage, const engine::GameObject* spot) {
    AutopilotGoal goal;
    goal.kind = AutopilotGoal::Kind::StandInBay;
    goal.object = stage;
    // Only the pose comes from the spot; the goal's object stays the stage itself.
    const engine::GameObject& place = spot ? *spot : stage;
    goal.position = place.transform.position();
    goal.facing = FlatFacing(place);
    return goal;
}

// The stage in the level that reports `point` once its scene is over.
std::optional<AutopilotGoal> StageReporting(const engine::World& world, const Checkpoint& point) {
    for (TriggerParkingBusStop* stop : world.FindObjectsOfType<TriggerParkingBusStop>()) {
        // Compared by address, so only the very checkpoint the arrow points at matches, and the
        // first stage holding it wins.
        if (stop->checkpointScript.Get() == &point)
            return Bay(stop->gameObject(), stop->playerPosition.Get());
    }
    for (TriggerParking* zone : world.FindObjectsOfType<TriggerParking>()) {
        if (zone->checkpoint.Get() == &point) return Bay(zone->gameObject(), zone->playerPosition.Get());
    }
    for (FuelStation* station : world.FindObjectsOfType<FuelStation>()) {
        if (station->checkpoint.Get() == &point)
            return Bay(station->gameObject(), station->playerPosition.Get());
    }
    return std::nullopt;
}

// A stage that ends the level by itself, for a level without a checkpoint chain.
std::optional<AutopilotGoal> EndingStage(const engine::World& world) {
    // The order is the priority: finish stops, then bus stops that drop off or complete at once,
    // then fuel stations that complete the level, and the tagged finish last. Stages already
    // parked in are passed over, so a finished one is not offered again.
    for (TriggerParkingBusStopFinish* stop : world.FindObjectsOfType<TriggerParkingBusStopFinish>()) {
        if (!stop->parked()) return Bay(stop->gameObject(), nullptr);
    }
    for (TriggerParkingBusStop* stop : world.FindObjectsOfType<TriggerParkingBusStop>()) {
        if (!stop->parked() && (stop->isDropOff || stop->isCompleteNow))
            return Bay(stop->gameObject(), stop->playerPosition.Get());
    }
    for (FuelStation* station : world.FindObjectsOfType<FuelStation>()) {
        if (!station->parked() && station->isLevelComplete)
            return Bay(station->gameObject(), station->playerPosition.Get());
    }
    if (engine::GameObject* finish = world.FindWithTag("Finish")) return Volume(*finish);
    return std::nullopt;
}

}  // namespace

// Stage components are tried first because a stage needs a halt at its spot; an object with none
// of them is driven through.
AutopilotGoal GoalFinder::Of(engine::GameObject& object) {
    if (const auto* stop = object.GetComponent<TriggerParkingBusStop>())
        return Bay(object, stop->playerPosition.Get());
    if (const auto* zone = object.GetComponent<TriggerParking>())
        return Bay(object, zone->playerPosition.Get());
    if (const auto* station = object.GetComponent<FuelStation>())
        return Bay(object, station->playerPosition.Get());
    if (object.GetComponent<TriggerParkingBusStopFinish>()) return Bay(object, nullptr);
    return Volume(object);
}

std::optional<AutopilotGoal> GoalFinder::Current(const engine::World& world) {
    engine::GameObject* target = ArrowTarget();
    if (!target) return EndingStage(world);
    // Such a checkpoint is not taken by driving into it, so the goal becomes the stage behind it.
    // If no stage reports it, the checkpoint's own object is used below.
    if (const auto* point = target->GetComponent<Checkpoint>(); point && !point->checkpointOnCollision) {
        if (std::optional<AutopilotGoal> stage = StageReporting(world, *point)) return stage;
    }
    return Of(*target);
}

}  // namespace app
