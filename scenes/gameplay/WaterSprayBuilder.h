#pragma once

#include "definitions/BusDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// The bus's spray in water: under its water effect, a stream of droplets thrown up from each wheel
// where it meets the water, playing while the effect is shown and gone the moment it is hidden.
class WaterSprayBuilder {
public:
    static void Build(engine::World& world, engine::GameObject& waterEffect, const BusDefinition& bus);
};

}  // namespace trailbus
