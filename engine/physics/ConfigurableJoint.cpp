/*
 * Ties two rigid bodies together at one point with a Bullet point-to-point constraint. Enabling
 * registers the joint with the physics world, which calls Connect during a refresh once both
 * bodies are in the world, and Disconnect when either leaves or another body is named. The
 * constraint pointer doubles as the connected flag, and the two body pointers are set and cleared
 * along with it.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::Awake() {
    physics_ = &world().physics();
}

void ConfigurableJoint::OnEnable() {
    if (!gameObject().GetComponent<RigidBody>()) {
        world().log().Errorf("ConfigurableJoint on '{}' needs a RigidBody on the same object; add one",
                             gameObject().name);
    }
    physics_->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    physics_->RemoveJoint(*this);
}

void ConfigurableJoint::Connect(RigidBody& own, RigidBody& other, btDiscreteDynamicsWorld& world) {
    // Frames from the transforms: that is where the bodies stand once the step syncs them in.
    const glm::vec3 worldAnchor = own.transform().TransformPoint(anchor);
    // With no rotation or scale, an anchor of (0, 0, -5) on a body at the origin and the other
    // body at (0, 0, -8) give a connectedAnchor of (0, 0, 3).
    if (autoConfigureConnectedAnchor) connectedAnchor = other.transform().InverseTransformPoint(worldAnchor);
    const glm::vec3 worldConnected = other.transform().TransformPoint(connectedAnchor);
    // Bullet takes each pivot in its body's frame rather than in object space, so the world points
    // go back through the inverse frames.
    const btVector3 pivotInOwn = own.FrameFromTransform().inverse() * ToBullet(worldAnchor);
    const btVector3 pivotInOther = other.FrameFromTransform().inverse() * ToBullet(worldConnected);
    constraint_ = std::make_unique<btPoint2PointConstraint>(own.body_, other.body_, pivotInOwn, pivotInOther);
    // The hitched bodies do not collide with each other, as a tow bar keeps them apart.
    world.addConstraint(constraint_.get(), true);
    ownBody_ = &own;
    otherBody_ = &other;
}

void ConfigurableJoint::Disconnect(btDiscreteDynamicsWorld& world) {
    if (!constraint_) return;
    // The Bullet world holds a bare pointer to the constraint, so it is taken out before it is
    // freed.
    world.removeConstraint(constraint_.get());
    constraint_.reset();
    ownBody_ = nullptr;
    otherBody_ = nullptr;
}

}  // namespace engine
