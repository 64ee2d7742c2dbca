#pragma once

#include "definitions/LevelObjectDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "scenes/gameplay/YawRotation.h"

namespace trailbus {

// A new object under `level`, named as the level file names `object` and where it puts it: at its
// position, turned to its heading.
inline engine::GameObject& PlacedObject(engine::World& world, engine::GameObject& level,
                                        const LevelObjectDefinition& object) {
    engine::GameObject& node = world.CreateObject(object.name, &level);
    node.transform.SetLocalPosition(object.pose.position);
    node.transform.SetLocalRotation(YawRotation(object.pose.yaw));
    return node;
}

}  // namespace trailbus
