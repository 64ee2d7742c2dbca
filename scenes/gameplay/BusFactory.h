#pragma once

#include "definitions/BusDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes one selectable bus from its definition: the physics body, the vehicle kit, the game's
// VehicleProperties and VehicleViewConfig, and the parts they refer to.
class BusFactory {
public:
    // The bus is left inactive under `parent`, tagged "Player" and named after the definition.
    static engine::GameObject& Build(engine::World& world, engine::GameObject& parent,
                                     const BusDefinition& bus);

private:
    static void AddVehicleKit(engine::World& world, engine::GameObject& root, const BusDefinition& bus);
    static void AddProperties(engine::World& world, engine::GameObject& root, const BusDefinition& bus);
    static void AddViewConfig(engine::World& world, engine::GameObject& root, const BusDefinition& bus);
};

}  // namespace trailbus
