#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class VehicleVisualEffects;
class World;
}  // namespace engine

namespace trailbus {

// The lamps a bus's visual effects switch: an indicator at each corner, grouped by side, and the
// head-light beam, all out until switched on.
class BusLamps {
public:
    // `size` is the bus's body (metres), standing on the origin and facing +Z.
    static void Build(engine::World& world, engine::GameObject& bus, glm::vec3 size,
                      engine::VehicleVisualEffects& effects);
};

}  // namespace trailbus
