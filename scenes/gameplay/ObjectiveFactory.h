#pragma once

#include "definitions/LevelDefinition.h"

#include <cstddef>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a level's objective list: the markers that reach an objective, the targets a Kill
// objective counts down, and the level's objective tracker.
class ObjectiveFactory {
public:
    static engine::GameObject& Marker(engine::World& world, engine::GameObject& level,
                                      const LevelObjectDefinition& object);
    static engine::GameObject& Target(engine::World& world, engine::GameObject& level,
                                      const LevelObjectDefinition& object);
    // The tracker "ObjectiveHandler" under the built level `group`, with the level's list at
    // `tableIndex`; every object of the list stays hidden until its objective is current, and the
    // cutscene that starts the list starts it at its dark moment. Nothing when the level has no list.
    static void BuildHandler(engine::World& world, engine::GameObject& group, const LevelDefinition& level,
                             size_t tableIndex);
};

}  // namespace trailbus
