#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace engine {

// What a collision object of the physics world stands for. It decides which broadphase pairs the
// object can make: static colliders meet only dynamic bodies and the triggers of bodies, kinematic
// bodies never meet static colliders, and a trigger without a body meets only bodies and their
// triggers, so that a trigger reports only contacts where at least one side has a body.
enum class CollisionKind { Static, Dynamic, Kinematic, Trigger, BodyTrigger };

struct CollisionFilter {
    int group;
    int mask;
};

// The groups reuse Bullet's own filter bits and every mask keeps Bullet's default group, so that
// Bullet's stock ray callbacks (as a raycast vehicle uses) still see every object.
constexpr int kBodyTriggerGroup = 64;

constexpr CollisionFilter FilterFor(CollisionKind kind) {
    constexpr int all = btBroadphaseProxy::AllFilter;
    constexpr int staticGroup = btBroadphaseProxy::StaticFilter;
    constexpr int kinematicGroup = btBroadphaseProxy::KinematicFilter;
    constexpr int triggerGroup = btBroadphaseProxy::SensorTrigger;
    switch (kind) {
        case CollisionKind::Static:
            return {staticGroup, all ^ (staticGroup | kinematicGroup | triggerGroup)};
        case CollisionKind::Dynamic:
            return {btBroadphaseProxy::DefaultFilter, all};
        case CollisionKind::Kinematic:
            return {kinematicGroup, all ^ (staticGroup | kinematicGroup)};
        case CollisionKind::Trigger:
            return {triggerGroup, all ^ (staticGroup | triggerGroup)};
        case CollisionKind::BodyTrigger:
            return {kBodyTriggerGroup, all};
    }
    return {btBroadphaseProxy::DefaultFilter, all};
}

// Stored in the user index of the collision objects this world makes. The user pointer of a
// standalone collider's object is its Collider; a body's object holds a RigidBody, and the user
// pointer of each child shape of its compound is the Collider that made it.
constexpr int kColliderObjectTag = 0x54420001;
constexpr int kBodyObjectTag = 0x54420002;

}  // namespace engine
