#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class btCollisionWorld;

namespace engine {

class Collider;

// Ray and overlap tests against the colliders of a Bullet world, filtered per collider (a body's
// parts can sit on different layers). The broadphase boxes must be up to date.
struct PhysicsQueries {
    // `direction` has unit length.
    static std::optional<RaycastHit> Raycast(btCollisionWorld& world, const glm::vec3& origin,
                                             const glm::vec3& direction, float maxDistance,
                                             uint32_t layerMask, bool includeTriggers);
    // Sorted by collider creation order, each collider once.
    static std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const glm::vec3& center,
                                                float radius, uint32_t layerMask, bool includeTriggers);
};

}  // namespace engine
