#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a bridge: a road deck whose top is at the object's position, a rail along each edge that
// keeps the bus on it, and piers from under the deck down to size.y below its top. The deck runs
// along +Z turned by yaw, size.x wide and size.z long.
class BridgeFactory {
public:
    static constexpr float kDeckThickness = 0.8f;
    static constexpr float kRailHeight = 1.1f;
    static constexpr float kRailWidth = 0.3f;
    static constexpr float kMaxPierSpan = 20.0f;  // metres between piers, or a pier and a deck's end

    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
};

}  // namespace trailbus
