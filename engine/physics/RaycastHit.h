#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// The nearest surface a ray met. `collider` stays valid until that collider is destroyed, which is
// at the end of a frame at the earliest.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length, facing back along the ray
    float distance = 0.0f;               // metres from the ray's origin
    Collider* collider = nullptr;
};

}  // namespace engine
