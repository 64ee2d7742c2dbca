/*
 * Finds what a wheel's suspension ray hits first. castRay sends a WheelRay through the broadphase,
 * which calls process for the objects whose bounds the ray may cross. Boxes go through an exact
 * slab test and other shapes through Bullet's own ray test. Both report to Keep, and the shrinking
 * `fraction` they share makes a later candidate count only if it is nearer.
 */
#include "engine/vehicle/VehicleRaycaster.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Walks the broadphase boxes the ray crosses and keeps the nearest solid surface.
class WheelRay : public btBroadphaseRayCallback {
public:
    // Fills the base class fields that the broadphase reads to test the ray against bounding
    // boxes: inverse direction, signs and length. The direction is normalised, so `from` and `to`
    // must differ.
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : from_(from), to_(to), chassis_(chassis) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse instead of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Skips the vehicle's own body, objects without contact response such as triggers, and
        // anything that is not a rigid body, since castRay returns a btRigidBody.
        if (object == &chassis_ || !object->hasContactResponse() || !btRigidBody::upcast(object)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Children are tested one by one, each at its own world pose, so a box inside a
            // compound still gets the exact test.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                Test(*object, *compound->getChildShape(i),
                     object->getWorldTransform() * compound->getChildTransform(i));
            }
        } else {
            Test(*object, *shape, object->getWorldTransform());
        }
        return true;
    }

    const btCollisionObject* hitObject = nullptr;
    // Share of the way from `from_` to `to_`; starting at 1 limits hits to the ray's length.
    btScalar fraction = 1.0f;
    btVector3 normal{0, 1, 0};

private:
    void Test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TestBox(object, static_cast<const btBoxShape&>(shape), pose);
            return;
        }
        btCollisionWorld::ClosestRayResultCallback single(from_, to_);
        // Starting from the best hit so far lets Bullet discard anything farther away.
        single.m_closestHitFraction = fraction;
        btTransform from = btTransform::getIdentity();
        btTransform to = btTransform::getIdentity();
        from.setOrigin(from_);
        to.setOrigin(to_);
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, pose,
                                        single);
        if (single.hasHit() && single.m_closestHitFraction < fraction) {
            Keep(object, single.m_closestHitFraction, single.m_hitNormalWorld);
        }
    }

    // Slabs in the box's own frame; a ray that starts inside the box does not meet it.
    void TestBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose) {
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btTransform toLocal = pose.inverse();
        const btVector3 start = toLocal(from_);
        // Left unnormalised, so the slab distances below are already fractions of the ray and
        // compare directly with `fraction`.
        const btVector3 travel = toLocal(to_) - start;
        btScalar enter = -std::numeric_limits<btScalar>::infinity();
        btScalar leave = std::numeric_limits<btScalar>::infinity();
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces either misses the box outright or is not
            // limited by them; dividing by the travel would be meaningless.
            if (std::fabs(travel[i]) < 1e-12f) {
                if (start[i] < -half[i] || start[i] > half[i]) return;
                continue;
            }
            btScalar near = (-half[i] - start[i]) / travel[i];
            btScalar far = (half[i] - start[i]) / travel[i];
            if (near > far) std::swap(near, far);
            // The ray is inside the box only after entering all slabs, so the latest entry counts,
            // and its axis names the face that was hit.
            if (near > enter) {
                enter = near;
                axis = i;
            }
            leave = std::min(leave, far);
        }
        // For a box 1 m high centred at height 0 and a ray from 2 down to 0, the vertical slab
        // gives enter 0.75 and leave 1.25: a hit at height 0.5, the top face. A negative enter
        // means the ray starts inside or past the box.
        if (axis < 0 || enter < 0.0f || enter > leave || enter >= fraction) return;
        btVector3 local(0, 0, 0);
        // The face that was hit looks against the travel, so a falling ray gets an upward normal,
        // which the pose then turns into world space.
        local[axis] = travel[axis] > 0.0f ? -1.0f : 1.0f;
        Keep(object, enter, pose.getBasis() * local);
    }

    void Keep(const btCollisionObject& object, btScalar at, const btVector3& surfaceNormal) {
        hitObject = &object;
        fraction = at;
        normal = surfaceNormal.normalized();
    }

    btVector3 from_;
    btVector3 to_;
    const btCollisionObject& chassis_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, chassis_);
    world_.getBroadphase()->rayTest(from, to, ray);
    // On a miss `result` is left untouched, so the caller must go by the null return.
    if (!ray.hitObject) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction);
    result.m_hitNormalInWorld = ray.normal;
    result.m_distFraction = ray.fraction;
    return const_cast<btRigidBody*>(btRigidBody::upcast(ray.hitObject));
}

}  // namespace engine
