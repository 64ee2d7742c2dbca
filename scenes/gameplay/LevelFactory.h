#pragma once

#include "definitions/LevelDefinition.h"
#include "game/level/LevelWiseData.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class CheckpointController;

// Makes a level's record, and its object group when the level is the one to play.
class LevelFactory {
public:
    // The record with the definition's values and no objects: what the level tables hold for the
    // levels not played in this load.
    static LevelWiseData Record(const LevelDefinition& level);
    // The group, left inactive under `parent`, with the start point "playerPosition" and every
    // level object inside; the record carries the definition's values and both objects.
    static LevelWiseData Build(engine::World& world, engine::GameObject& parent,
                               const LevelDefinition& level);

private:
    // Hands a stage the checkpoint of the chain that it reports.
    static void LinkCheckpoint(engine::GameObject& node, const LevelObjectDefinition& object,
                               const CheckpointController& chain);
};

}  // namespace trailbus
