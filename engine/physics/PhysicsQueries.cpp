/*
 * Answers ray and sphere queries by walking Bullet's objects and mapping each hit shape back to
 * its collider. A ray goes through the broadphase into RayWalk, which casts against one shape at a
 * time and lets NearestHit keep the closest. A sphere is a temporary probe whose contacts
 * TouchList gathers, to be sorted and made unique afterwards. Layers are checked per collider and
 * triggers per object, because one body's compound can hold parts on several layers.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {
namespace {

// Triggers are always collision objects of their own, made without contact response.
bool IsTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

// Layer 3 tests bit 8 of the mask. A layer outside 0 to 31 matches no mask, which also keeps the
// shift within the width of the integer, and a null collider is never accepted.
bool OnLayers(const Collider* collider, uint32_t layerMask) {
    if (!collider) return false;
    const int layer = collider->gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

// Keeps the nearest hit and which collider it was on; Bullet reports hits per shape.
class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    // Bullet's default cast against convex shapes stops a centimetre short of exact; GJK does not.
    NearestHit() { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }

    // Each accepted hit lowers m_closestHitFraction, and Bullet uses the returned value as the new
    // limit for the cast. On a tie the earlier hit stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hitCollider = current;
        // Bullet may give the normal in the shape's own space; the pose of the shape under test
        // then turns it into world space.
        normal =
            normalInWorldSpace ? result.m_hitNormalLocal : currentPose.getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    // Test sets this and currentPose before every cast, because Bullet's result names the
    // collision object but not which collider the shape came from.
    Collider* current = nullptr;
    btTransform currentPose;
    Collider* hitCollider = nullptr;
    btVector3 normal{0, 1, 0};
};

// Walks the broadphase boxes the ray crosses and tests each accepted collider's shape.
class RayWalk : public btBroadphaseRayCallback {
public:
    // Fills in the fields the broadphase needs for its box tests. From (0, 0, 0) to (0, 0, 10) the
    // inverse direction is (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1), no sign is set and the length is
    // 10. The two points must differ, or normalizing divides by zero; PhysicsWorld::Raycast
    // refuses zero lengths beforehand.
    RayWalk(const btVector3& from, const btVector3& to, uint32_t layerMask, bool includeTriggers)
        : layerMask_(layerMask), includeTriggers_(includeTriggers) {
        from_.setIdentity();
        from_.setOrigin(from);
        to_.setIdentity();
        to_.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0, so the remaining shapes need no cast.
        if (hit.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // A body's shape is a compound, so each child is cast on its own: the child index finds
        // its collider, and the body's pose times the child's pose places it in the world.
        if (object->getUserIndex() == kBodyObjectTag) {
            const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                Test(*object, Collider::FromBullet(*object, i), compound->getChildShape(i),
                     object->getWorldTransform() * compound->getChildTransform(i));
            }
        } else if (object->getUserIndex() == kColliderObjectTag) {
            // A standalone object carries a single collider, so there is no child index and -1 is
            // passed.
            Test(*object, Collider::FromBullet(*object, -1), object->getCollisionShape(),
                 object->getWorldTransform());
        }
        return true;
    }

    NearestHit hit;

private:
    void Test(btCollisionObject& object, Collider* collider, const btCollisionShape* shape,
              const btTransform& pose) {
        if ((IsTrigger(object) && !includeTriggers_) || !OnLayers(collider, layerMask_)) return;
        hit.current = collider;
        hit.currentPose = pose;
        // All casts share one hit object, so a later shape counts only if it is nearer than the
        // best so far, whatever order the broadphase visits them in.
        btCollisionWorld::rayTestSingle(from_, to_, &object, shape, pose, hit);
    }

    btTransform from_;
    btTransform to_;
    uint32_t layerMask_;
    bool includeTriggers_;
};

// Gathers the colliders whose shapes touch the probe.
class TouchList : public btCollisionWorld::ContactResultCallback {
public:
    TouchList(const btCollisionObject& probe, uint32_t layerMask, bool includeTriggers)
        : probe_(probe), layerMask_(layerMask), includeTriggers_(includeTriggers) {}

    // This replaces Bullet's group and mask test for the probe. Layers cannot be decided yet,
    // since the parts of a body may differ; addSingleResult checks them for the part touched.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int tag = object->getUserIndex();
        return (tag == kBodyObjectTag || tag == kColliderObjectTag) &&
               (includeTriggers_ || !IsTrigger(*object));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points where the shapes are close but still apart; a positive
        // distance means there is a gap.
        if (point.getDistance() > 0.0f) return 0.0f;
        // The probe can come as either of the two objects, so the other one and its child index
        // are picked to match.
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const btCollisionObject& other = *(probeFirst ? wrap1 : wrap0)->getCollisionObject();
        Collider* collider = Collider::FromBullet(other, probeFirst ? index1 : index0);
        // A collider touched at several points is added several times; OverlapSphere removes the
        // repeats.
        if (OnLayers(collider, layerMask_)) found.push_back(collider);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    uint32_t layerMask_;
    bool includeTriggers_;
};

}  // namespace

std::optional<RaycastHit> PhysicsQueries::Raycast(btCollisionWorld& world, const glm::vec3& origin,
                                                  const glm::vec3& direction, float maxDistance,
                                                  uint32_t layerMask, bool includeTriggers) {
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * maxDistance);
    RayWalk walk(from, to, layerMask, includeTriggers);
    world.getBroadphase()->rayTest(from, to, walk);
    if (!walk.hit.hitCollider) return std::nullopt;
    RaycastHit hit;
    // The fraction runs along the whole cast: 0.25 of a 40 metre ray is 10 metres. This holds only
    // because the direction has unit length.
    hit.distance = walk.hit.m_closestHitFraction * maxDistance;
    hit.point = origin + direction * hit.distance;
    hit.normal = ToGlm(walk.hit.normal.normalized());
    hit.collider = walk.hit.hitCollider;
    return hit;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(btCollisionWorld& world, const glm::vec3& center,
                                                     float radius, uint32_t layerMask, bool includeTriggers) {
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only compares it with what is there, so
    // it can live on the stack with its sphere.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    TouchList touches(probe, layerMask, includeTriggers);
    world.contactTest(&probe, touches);
    std::vector<Collider*> found = std::move(touches.found);
    // Sorting puts repeats side by side, which std::unique needs, and makes the result independent
    // of the order of the contacts: creation orders 7, 2, 7 become 2, 7.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace engine
