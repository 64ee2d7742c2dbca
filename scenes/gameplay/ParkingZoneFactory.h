#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a guarded parking bay: its painted lines and marker, the gate across its far end, the two
// guards at their posts and the first guard's round with its pauses and the end of the check.
class ParkingZoneFactory {
public:
    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);

private:
    static engine::GameObject& Gate(engine::World& world, engine::GameObject& zone,
                                    const StageDefinition& stage, float width);
};

}  // namespace trailbus
