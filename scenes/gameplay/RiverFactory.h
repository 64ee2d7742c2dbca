#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a river flowing along +Z turned by yaw: its surface at the object's position, size.x wide
// and size.z long, a volume of water size.y deep down to its bed (the "water" trigger the bus's
// spray reacts to), and on each side a bank sloping from the bed at the water's edge up to
// bankHeight above the surface, bankWidth further out.
class RiverFactory {
public:
    static constexpr float kBedThickness = 0.5f;
    static constexpr float kBankThickness = 0.6f;

    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
};

}  // namespace trailbus
