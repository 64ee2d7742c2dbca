/*
 * Builds a Bullet sphere from the radius, the largest scale axis and the centre.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {

Collider::Shape SphereCollider::BuildShape(const glm::vec3& scale, bool /*solidPartOfBody*/) {
    float r = radius;
    if (!(r > 0.0f)) {
        world().log().Errorf("SphereCollider on '{}' has radius {}; make it longer than zero",
                             gameObject().name, r);
        r = 0.01f;
    }
    // Radius 0.5 under scale (1, 3, 2) makes a sphere of radius 1.5; center is handed back
    // unscaled.
    return {std::make_unique<btSphereShape>(r * std::max({scale.x, scale.y, scale.z})), center};
}

}  // namespace engine
