#include "scenes/gameplay/LevelFactory.h"

#include "engine/core/World.h"
#include "scenes/gameplay/LevelObjectFactory.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

LevelWiseData LevelFactory::Build(engine::World& world, engine::GameObject& parent,
                                  const LevelDefinition& level) {
    engine::GameObject& group = world.CreateObject(level.name, &parent);
    group.SetActive(false);

    engine::GameObject& start = world.CreateObject("playerPosition", &group);
    start.transform.SetLocalPosition(level.start.position);
    start.transform.SetLocalRotation(
        glm::angleAxis(glm::radians(level.start.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));

    for (const LevelObjectDefinition& object : level.objects) LevelObjectFactory::Build(world, group, object);

    LevelWiseData record = Record(level);
    record.Level = group;
    record.playerPosition = start;
    return record;
}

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
