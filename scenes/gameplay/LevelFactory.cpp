/*
 * Turns a level definition into a group of objects in the world and returns the record that
 * describes it. The checkpoint chain is built before the level's objects, because each object may
 * be tied to one of its points; the final point, staged scenes and traffic lanes follow once the
 * objects exist. The plain settings are copied into the record last, together with references to
 * the group and the start position.
 */
#include "scenes/gameplay/LevelFactory.h"

#include "engine/core/World.h"
#include "game/level/CheckpointController.h"
#include "game/level/FuelStation.h"
#include "game/level/InstiateObject.h"
#include "game/level/LevelRoute.h"
#include "game/level/TriggerParking.h"
#include "scenes/gameplay/CheckpointFactory.h"
#include "scenes/gameplay/LevelObjectFactory.h"
#include "scenes/gameplay/StagedSceneLinks.h"
#include "scenes/gameplay/TrafficFactory.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

LevelWiseData LevelFactory::Build(engine::World& world, engine::GameObject& parent,
                                  const LevelDefinition& level) {
    engine::GameObject& group = world.CreateObject(level.name, &parent);
    // Switched off before anything is added and not switched on here, so the caller decides when
    // the finished level comes alive.
    group.SetActive(false);

    engine::GameObject& start = world.CreateObject("playerPosition", &group);
    // The pose is relative to the group. Yaw is in degrees about the vertical axis, so 90 becomes
    // about 1.571 radians.
    start.transform.SetLocalPosition(level.start.position);
    start.transform.SetLocalRotation(
        glm::angleAxis(glm::radians(level.start.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));

    if (!level.route.empty()) group.AddComponent<LevelRoute>().points = level.route;

    // Null when there is no chain; the links below are then skipped.
    CheckpointController* chain = CheckpointFactory::Build(world, group, level);
    for (const LevelObjectDefinition& object : level.objects) {
        engine::GameObject& node = LevelObjectFactory::Build(world, group, object);
        if (chain) LinkCheckpoint(node, object, *chain);
    }
    if (chain && !level.finalPoint.empty()) {
        // Shown by the chain after its last point.
        if (engine::GameObject* finalPoint = group.Find(level.finalPoint)) {
            // The search by name has to come after the object loop, since the final point may be
            // one of those objects.
            chain->FinalPoint = finalPoint;
            finalPoint->SetActive(false);
        }
    }

    StagedSceneLinks::Link(group, level, chain);
    TrafficFactory::BuildLanes(world, group, level.trafficLanes);

    LevelWiseData record = Record(level);
    record.Level = group;
    record.playerPosition = start;
    return record;
}

// Hands the node the checkpoint its stage names. With four points, indices 0 to 3 link; -1 or 4
// leaves the node as it is.
void LevelFactory::LinkCheckpoint(engine::GameObject& node, const LevelObjectDefinition& object,
                                  const CheckpointController& chain) {
    const int index = object.stage.checkpoint;
    if (index < 0 || static_cast<size_t>(index) >= chain.CheckpointsList.size()) return;
    const engine::Ref<Checkpoint>& point = chain.CheckpointsList[static_cast<size_t>(index)];
    // Separate checks rather than alternatives: a node carrying several of these components gets
    // the point in each.
    if (auto* stop = node.GetComponent<InstiateObject>()) stop->checkpointScript = point;
    if (auto* zone = node.GetComponent<TriggerParking>()) zone->checkpoint = point;
    if (auto* station = node.GetComponent<FuelStation>()) station->checkpoint = point;
}

// Copies settings only; Build fills in the object references afterwards. A setting added to the
// definition reaches the record only if it is copied here.
LevelWiseData LevelFactory::Record(const LevelDefinition& level) {
    LevelWiseData record;
    record.isRainLevel = level.isRainLevel;
    record.isNPCsitting = level.isNPCsitting;
    record.isCivilian = level.isCivilian;
    record.isConstructionWorker = level.isConstructionWorker;
    record.notrafficAmount = level.notrafficAmount;
    record.timeToStartLevel = level.timeToStartLevel;
    record.timeToCompleteLevel = level.timeToCompleteLevel;
    record.LevelReward = level.LevelReward;
    record.objectiveText = level.objectiveText;
    return record;
}

}  // namespace trailbus
