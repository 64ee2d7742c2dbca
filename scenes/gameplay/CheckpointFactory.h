#pragma once

#include "definitions/LevelDefinition.h"
#include "engine/core/Ref.h"
#include "game/level/Checkpoint.h"

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class CheckpointController;

// Makes a level's checkpoint chain: a CheckpointController under the level's group with one child
// per checkpoint, in order, each a volume the bus drives through with its respawn spot as its first
// child.
class CheckpointFactory {
public:
    // Null when the level has no checkpoints.
    static CheckpointController* Build(engine::World& world, engine::GameObject& level,
                                       const LevelDefinition& definition);
};

}  // namespace trailbus
