/*
 * Ties a collider component to the physics world: it registers on enable, leaves on disable, and
 * can be found again from a Bullet object through the tags and user pointers stored there.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace engine {

// Zero mass makes the object static to Bullet; it has no shape yet.
Collider::Collider() : standalone_(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr)) {
    standalone_.setUserIndex(kColliderObjectTag);
    standalone_.setUserPointer(this);
}

Collider::~Collider() = default;

RigidBody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<RigidBody>();
}

Bounds Collider::bounds() const {
    // Lets pending changes take effect first, so a collider enabled just now can already have its
    // shape.
    world().physics().Refresh();
    if (!shape_) {
        glm::vec3 position = transform().position();
        return {position, position};
    }
    btVector3 min;
    btVector3 max;
    shape_->getAabb(ShapeWorldPose(), min, max);
    return {ToGlm(min), ToGlm(max)};
}

// Must run before OnEnable, which uses physics_ unchecked.
void Collider::Awake() {
    physics_ = &world().physics();
    order_ = physics_->NextColliderOrder();
}

void Collider::OnEnable() {
    physics_->AddCollider(*this);
}

void Collider::OnDisable() {
    physics_->RemoveCollider(*this);
}

Collider* Collider::FromBullet(const btCollisionObject& object, int childIndex) {
    // The tag decides what the user pointer holds, so it is tested before the cast; a standalone
    // object ignores childIndex.
    if (object.getUserIndex() == kColliderObjectTag) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObjectTag) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

glm::vec3 Collider::WorldScale() const {
    glm::vec3 scale(1.0f);
    for (const Transform* node = &transform(); node; node = node->parent()) scale *= node->localScale();
    // Mirroring must not give negative sizes: a parent scale of (2, 1, 1) and an own scale of (-1,
    // 3, 1) yield (2, 3, 1).
    return glm::abs(scale);
}

btTransform Collider::ShapeWorldPose() const {
    // The pose carries no scale, as BuildShape already worked it into the shape.
    return ToBullet(transform().TransformPoint(shapeCenter_), transform().rotation());
}

}  // namespace engine
