#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

Collider::Shape BoxCollider::BuildShape(const glm::vec3& scale, bool /*solidPartOfBody*/) {
    constexpr float kSmallestEdge = 0.01f;
    glm::vec3 edges = size;
    if (!(edges.x > 0.0f && edges.y > 0.0f && edges.z > 0.0f)) {
        world().log().Errorf("BoxCollider on '{}' has size ({}, {}, {}); make every edge longer than zero",
                             gameObject().name, edges.x, edges.y, edges.z);
        edges = glm::max(glm::abs(edges), glm::vec3(kSmallestEdge));
    }
    // Bullet keeps the box's collision margin inside its edges, so the box is exactly this size.
    return {std::make_unique<btBoxShape>(ToBullet(edges * scale * 0.5f)), center};
}

}  // namespace engine
