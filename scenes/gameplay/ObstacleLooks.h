#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// How each obstacle model is drawn inside its solid box. The node itself carries the main
// renderer, the one that blinks when the bus hits it; details hang under it as children.
class ObstacleLooks {
public:
    static void Dress(engine::World& world, engine::GameObject& node, const LevelObjectDefinition& object);
};

}  // namespace trailbus
