#pragma once

#include "definitions/LevelDefinition.h"
#include "game/level/LevelWiseData.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes one level's object group from its definition.
class LevelFactory {
public:
    // The group is left inactive under `parent`, with the start point "playerPosition" and every
    // level object inside; the record carries the definition's values and both objects.
    static LevelWiseData Build(engine::World& world, engine::GameObject& parent,
                               const LevelDefinition& level);
};

}  // namespace trailbus
