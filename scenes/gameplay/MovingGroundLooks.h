#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace trailbus {

// The looks of ground that moves, at the bottom of a mud or water volume of `size`: mud whose soft
// surface takes the wheels' ruts, and water whose picture flows.
class MovingGroundLooks {
public:
    static void Mud(engine::GameObject& node, glm::vec3 size);
    static void Water(engine::GameObject& node, glm::vec3 size);
    // Lets the picture of `surface`, a water surface drawn by `node`, flow.
    static void Flow(engine::GameObject& node, engine::MeshRenderer& surface);
};

}  // namespace trailbus
