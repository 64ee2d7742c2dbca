#pragma once

#include "definitions/LevelObjectDefinition.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// Makes a guard rail: one solid box the bus leans on, size.x thick, size.y high and size.z long
// along +Z turned by yaw, standing on the ground at the object's position (its middle). It is
// drawn as a steel beam on posts; with chevrons, yellow boards above the posts face a driver
// coming along +Z and point the way the road bends.
class GuardRailFactory {
public:
    static constexpr float kPostSpacing = 4.0f;  // metres
    static constexpr int kPostsPerChevron = 2;   // a board on every second post

    static engine::GameObject& Build(engine::World& world, engine::GameObject& level,
                                     const LevelObjectDefinition& object);
};

}  // namespace trailbus
