/*
 * Steps a Bullet world by a fixed time and keeps it in line with the colliders, bodies and joints
 * of the game. Adding a collider or body only queues it; Refresh, run before a step or a query,
 * builds the shapes, inserts the bodies and then makes the joints. A solid collider on a body
 * becomes a child of that body's compound, while static colliders and triggers get a standalone
 * object. Around the simulation, poses go from the transforms into Bullet and back again. Removal
 * takes effect at once, so contacts and joints must be dealt with before the object leaves.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/ReservedConstraintSolver.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

// The dynamics world keeps bare pointers to the dispatcher, broadphase and solver, so they must
// exist before it and outlive it.
PhysicsWorld::PhysicsWorld(World& /*world*/)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<ReservedConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dynamics_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::~PhysicsWorld() = default;

// The order matters: waiting objects join first, transforms go in before the simulation and come
// out after it, and trigger events go out last, when the transforms already hold the new poses.
void PhysicsWorld::Step(float fixedDeltaTime) {
    Refresh();
    SyncIn();
    // One substep of exactly the given length: no clock, no interpolation.
    dynamics_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    ++stepCount_;
    WriteBack();
    // The bodies have moved since their boxes were computed, so the next query has to update them.
    aabbsStale_ = true;
    triggers_.Collect(*dispatcher_);
    triggers_.SendQueued();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask, bool includeTriggers) {
    const float length = glm::length(direction);
    // The negated tests also turn away NaN. The direction may have any length, since it is
    // normalized below and maxDistance stays in metres: (0, 0, 5) with a distance of 10 casts 10
    // metres, not 50.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    PrepareQuery();
    return PhysicsQueries::Raycast(*dynamics_, origin, direction / length, std::min(maxDistance, kLongestRay),
                                   layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    if (!(radius > 0.0f)) return {};
    PrepareQuery();
    return PhysicsQueries::OverlapSphere(*dynamics_, center, radius, layerMask, includeTriggers);
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(dynamics_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    dynamics_->setGravity(ToBullet(gravity));
}

// Only queues the collider; its shape is built at the next Refresh. The flags make a second call
// harmless, so a collider is in the queue at most once.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.pending_ || collider.joined_) return;
    collider.pending_ = true;
    pendingColliders_.push_back(&collider);
}

// Handles a collider that is still queued as well as one that has joined. The queue holds bare
// pointers, so a collider leaving before the next Refresh must be erased from it.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.pending_) {
        collider.pending_ = false;
        std::erase(pendingColliders_, &collider);
    }
    if (!collider.joined_) return;
    Detach(collider);
    // The exits still name the body the collider belonged to.
    triggers_.EndPairsOf(collider);
    // A collider that joined again while its pairs were being ended keeps its new body.
    if (!collider.joined_) collider.body_ = nullptr;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.pending_ || body.inWorld_) return;
    body.pending_ = true;
    pendingBodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    if (body.pending_) {
        body.pending_ = false;
        std::erase(pendingBodies_, &body);
    }
    if (!body.inWorld_) return;
    // Joints and neighbours come first: a constraint must not outlive its body's place in the
    // world, and the contacts that tell which neighbours to wake are lost on removal.
    DisconnectJointsOf(body);
    WakeTouching(body.body_);
    dynamics_->removeRigidBody(&body.body_);
    std::erase(bodies_, &body);
    body.inWorld_ = false;
    // Without this reset, a body that is enabled again would carry on with its old motion and
    // forces.
    body.body_.setLinearVelocity(btVector3(0, 0, 0));
    body.body_.setAngularVelocity(btVector3(0, 0, 0));
    body.body_.clearForces();
    // Its colliders stay attached, out of the world until the body comes back.
    const std::vector<Collider*> members = body.members_;
    // Both loops walk a copy, so a change to members_ while pairs are being ended cannot upset
    // them. All trigger objects are out of the world before the first pair ends.
    for (Collider* member : members) {
        if (member->standaloneInWorld_) RemoveStandalone(*member);
    }
    for (Collider* member : members) triggers_.EndPairsOf(*member);
}

void PhysicsWorld::ForgetBody(RigidBody& body) {
    // The body is going away: its colliders join again, with another body or as static ones.
    for (Collider* member : body.members_) {
        if (member->standaloneInWorld_) RemoveStandalone(*member);
        // The flags are cleared before AddCollider, which ignores a collider that still counts as
        // joined.
        member->shape_.reset();
        member->body_ = nullptr;
        member->joined_ = false;
        AddCollider(*member);
    }
    body.members_.clear();
}

void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
    // Must happen while the joint is still known here; once it is off the list, neither
    // RefreshJoints nor DisconnectJointsOf would reach its constraint.
    joint.Disconnect(*dynamics_);
    std::erase(joints_, &joint);
}

void PhysicsWorld::Refresh() {
    // Read before the queues are emptied, since it is needed at the end.
    const bool joining = !pendingColliders_.empty() || !pendingBodies_.empty();
    // Colliders first, so that a body joining now is built with all of its parts.
    for (Collider* collider : pendingColliders_) Join(*collider);
    pendingColliders_.clear();
    for (RigidBody* body : pendingBodies_) InsertBody(*body);
    pendingBodies_.clear();
    for (RigidBody* body : bodies_) RefreshBody(*body);
    // Joints come last because they need both bodies in the world, and because RefreshBody may
    // have just dropped some that can be made again now.
    RefreshJoints();
    // Joining is when memory is taken anyway (a level being built); the contacts that follow, in
    // frames that are driven, reuse blocks set aside now.
    if (joining) BulletBlockPool::ReserveHeadroom();
}

// Lets a query see colliders and bodies enabled since the last step. Transforms changed since then
// are not read for objects already in the world; that waits for SyncIn in the next step.
void PhysicsWorld::PrepareQuery() {
    Refresh();
    // Several queries between two steps pay for the box update only once.
    if (aabbsStale_) {
        dynamics_->updateAabbs();
        aabbsStale_ = false;
    }
}

// Builds the collider's shape and files it under its body or as a standalone object. trigger_ and
// body_ record what was decided here, so that Detach undoes the same thing even if isTrigger or
// the hierarchy has changed since.
void PhysicsWorld::Join(Collider& collider) {
    collider.pending_ = false;
    RigidBody* body = collider.attachedRigidbody();
    collider.trigger_ = collider.isTrigger;
    // The old shape goes before BuildShape runs, because that call may replace the height samples
    // or triangles the old shape reads.
    collider.shape_.reset();
    // Only a non-trigger on a body counts as a solid part; a trigger on a body may therefore keep
    // a shape that solid parts cannot have.
    Collider::Shape built = collider.BuildShape(collider.WorldScale(), body && !collider.trigger_);
    collider.shape_ = std::move(built.shape);
    collider.shapeCenter_ = built.center;
    if (collider.shape_) collider.shape_->setUserPointer(&collider);
    collider.body_ = body;
    collider.joined_ = true;
    if (!body) {
        AddStandalone(collider, collider.trigger_ ? CollisionKind::Trigger : CollisionKind::Static);
        return;
    }
    body->AddMember(collider);
    // For a body still waiting to enter the world, InsertBody builds the compound and adds the
    // triggers, so nothing more is due here.
    if (!body->inWorld_) return;
    if (collider.trigger_) {
        AddStandalone(collider, CollisionKind::BodyTrigger);
    } else {
        // Only marked here, so that several parts joining in one Refresh cost a single rebuild.
        body->shapeDirty_ = true;
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider.standaloneInWorld_) RemoveStandalone(collider);
    if (RigidBody* body = collider.body_) {
        body->RemoveMember(collider);
        if (!collider.trigger_ && collider.shape_) {
            // The compound holds a bare pointer to the child shape, so the child is removed before
            // the shape is freed below.
            body->compound_.removeChildShape(collider.shape_.get());
            body->shapeDirty_ = true;
            // Bodies resting on the lost part may be asleep and would otherwise hang in the air.
            WakeTouching(body->body_);
            body->WakeUp();
        }
    }
    collider.standalone_.setCollisionShape(nullptr);
    collider.shape_.reset();
    collider.joined_ = false;
}

void PhysicsWorld::AddStandalone(Collider& collider, CollisionKind kind) {
    if (!collider.shape_) return;
    btRigidBody& object = collider.standalone_;
    object.setCollisionShape(collider.shape_.get());
    // The same object is reused each time the collider joins, so flags left from a former kind are
    // cleared first: a trigger that comes back as static must respond to contacts again.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kind == CollisionKind::Static) {
        object.forceActivationState(ACTIVE_TAG);
        object.setFriction(collider.friction);
    } else {
        // Triggers follow their object every step and stay awake to see sleeping bodies.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    object.setCollisionFlags(flags);
    const btTransform pose = collider.ShapeWorldPose();
    // Both poses are set so that Bullet does not take the jump from an old place for movement.
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // Marks the pose as up to date, so SyncIn leaves a static collider alone until its transform
    // changes.
    collider.syncedVersion_ = collider.transform().version();
    const CollisionFilter filter = FilterFor(kind);
    dynamics_->addRigidBody(&object, filter.group, filter.mask);
    standalone_.push_back(&collider);
    collider.standaloneInWorld_ = true;
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
    // Has to come before the removal, which discards the contacts it looks through.
    WakeTouching(collider.standalone_);
    dynamics_->removeRigidBody(&collider.standalone_);
    std::erase(standalone_, &collider);
    collider.standaloneInWorld_ = false;
}

// Colliders are claimed before the shape is rebuilt so that it has all its parts, and settings are
// applied before the filter is chosen, as that depends on applied_.kinematic. Triggers follow once
// the body itself is in.
void PhysicsWorld::InsertBody(RigidBody& body) {
    body.pending_ = false;
    ClaimColliders(body);
    if (body.SettingsChanged()) body.ApplySettings(dynamics_->getGravity());
    body.RebuildShape();
    body.PlaceAtTransform();
    const CollisionFilter filter =
        FilterFor(body.applied_.kinematic ? CollisionKind::Kinematic : CollisionKind::Dynamic);
    dynamics_->addRigidBody(&body.body_, filter.group, filter.mask);
    if (!body.applied_.kinematic) body.body_.activate(true);
    body.inWorld_ = true;
    body.wasActive_ = true;
    bodies_.push_back(&body);
    for (Collider* member : body.members_) {
        if (member->trigger_) AddStandalone(*member, CollisionKind::BodyTrigger);
    }
}

void PhysicsWorld::ClaimColliders(RigidBody& body) {
    // Colliders that joined before this body existed were static, or parts of a body further up.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        // Leaves alone colliders that have not joined, those already on this body, and those that
        // belong to a nearer body further down the hierarchy.
        if (!collider->joined_ || collider->body_ == &body || collider->attachedRigidbody() != &body)
            continue;
        // Joining afresh rebuilds the shape for its new role: a static triangle mesh, for
        // instance, becomes a convex hull as a solid part of the body.
        Detach(*collider);
        Join(*collider);
    }
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
    if (body.SettingsChanged() && body.ApplySettings(dynamics_->getGravity())) {
        // Switching between kinematic and dynamic changes the broadphase group.
        DisconnectJointsOf(body);
        // Bullet fixes the group and mask when a body is added, so it is taken out and put back.
        // Its joints were dropped first, and RefreshJoints makes them again in the same Refresh.
        dynamics_->removeRigidBody(&body.body_);
        const CollisionFilter filter =
            FilterFor(body.applied_.kinematic ? CollisionKind::Kinematic : CollisionKind::Dynamic);
        dynamics_->addRigidBody(&body.body_, filter.group, filter.mask);
    }
    if (body.shapeDirty_) {
        body.RebuildShape();
        dynamics_->updateSingleAabb(&body.body_);
    }
}

// Compares what each joint should hold with what it holds now. If connectedBody changes from A to
// B and both are in the world, the joint lets go of A and takes hold of B in the same pass.
void PhysicsWorld::RefreshJoints() {
    for (ConfigurableJoint* joint : joints_) {
        RigidBody* own = joint->gameObject().GetComponent<RigidBody>();
        RigidBody* other = joint->connectedBody.Get();
        // A joint from a body to itself is never made, and a missing body or one outside the world
        // leaves the joint waiting.
        const bool ready = own && other && own != other && own->inWorld_ && other->inWorld_;
        if (joint->IsConnected() && (!ready || own != joint->ownBody_ || other != joint->otherBody_)) {
            joint->Disconnect(*dynamics_);
        }
        if (!joint->IsConnected() && ready) joint->Connect(*own, *other, *dynamics_);
    }
}

// The joints stay on the list, so they are made again once both bodies are back in the world.
void PhysicsWorld::DisconnectJointsOf(const RigidBody& body) {
    for (ConfigurableJoint* joint : joints_) {
        if (joint->ownBody_ == &body || joint->otherBody_ == &body) joint->Disconnect(*dynamics_);
    }
}

void PhysicsWorld::SyncIn() {
    for (RigidBody* body : bodies_) body->SyncIn();
    for (Collider* collider : standalone_) {
        // Triggers follow their object, which may hang below a moving body; static colliders move
        // only when their own transform changes.
        if (!collider->trigger_ && collider->transform().version() == collider->syncedVersion_) continue;
        collider->standalone_.setWorldTransform(collider->ShapeWorldPose());
        collider->syncedVersion_ = collider->transform().version();
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* body : bodies_) body->WriteBack();
}

// Wakes the dynamic bodies in contact with an object that is about to leave or change, so they
// respond to it. Call it while the contacts still exist.
void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for a pair that is only near each other; without contact
        // points nothing rests on the object.
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                         : manifold.getBody1() == &object ? manifold.getBody0()
                                                                          : nullptr;
        // Bullet hands out the manifold's bodies as const; waking one changes only its sleep state.
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

}  // namespace engine
