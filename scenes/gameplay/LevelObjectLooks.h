#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// How a level object is drawn: the renderers that LevelObjectFactory's objects carry, kept apart
// from what the objects do so that a kind's look can change without touching its behaviour.
class LevelObjectLooks {
public:
    // Dresses `node`, the object LevelObjectFactory built for `object`.
    static void Dress(engine::GameObject& node, const LevelObjectDefinition& object);
};

}  // namespace trailbus
