#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes the scene objects of one level object from its definition, through a table with one
// builder per kind.
class LevelObjectFactory {
public:
    // Builds `object` under `level` (its level's group) and returns the object named after it.
    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
};

}  // namespace trailbus
