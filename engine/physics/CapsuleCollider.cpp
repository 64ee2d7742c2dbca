/*
 * Builds the Bullet capsule for a collider's fields and world scale, logging unusable values and
 * replacing them so that a shape still results.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace engine {

Collider::Shape CapsuleCollider::BuildShape(const glm::vec3& scale, bool /*solidPartOfBody*/) {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        world().log().Errorf("CapsuleCollider on '{}' has direction {}; use 0 (X), 1 (Y) or 2 (Z)",
                             gameObject().name, axis);
        axis = 1;
    }
    float r = radius;
    // Written as a negated comparison so that NaN is caught as well as zero and negatives.
    if (!(r > 0.0f)) {
        world().log().Errorf("CapsuleCollider on '{}' has radius {}; make it longer than zero",
                             gameObject().name, r);
        r = 0.01f;
    }
    // The cross-section stays round by taking the larger scale of the two other axes. With radius
    // 0.5, height 2 and scale (2, 1, 1) along Y, the scaled radius is 1 and the straight part 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float scaledRadius = r * across;
    // A capsule shorter than its two rounded ends is a ball.
    const float straight = std::max(height * scale[axis] - 2.0f * scaledRadius, 0.0f);
    // Bullet's capsule height excludes the rounded ends, hence the straight part is passed.
    std::unique_ptr<btCollisionShape> shape;
    switch (axis) {
        case 0:
            shape = std::make_unique<btCapsuleShapeX>(scaledRadius, straight);
            break;
        case 2:
            shape = std::make_unique<btCapsuleShapeZ>(scaledRadius, straight);
            break;
        default:
            shape = std::make_unique<btCapsuleShape>(scaledRadius, straight);
            break;
    }
    return {std::move(shape), center};
}

}  // namespace engine
