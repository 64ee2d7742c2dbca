#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a fuel station: the pump bay with its lines, the pump, its hose, the attendant and the
// station camera.
class FuelStationFactory {
public:
    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
};

}  // namespace trailbus
