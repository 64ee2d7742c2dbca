/*
 * Ties a component's fields and transform to a Bullet body whose frame sits at the centre of mass,
 * not at the object's origin. The fields reach Bullet through ApplySettings, and pose conversions
 * for a body in the world use the applied centre of mass, so a changed field cannot shift a pose
 * halfway through. Around a step, SyncIn carries transform moves into Bullet and WriteBack carries
 * the result out. Both compare or record the transform's version, which tells the body's own
 * writes from moves by game code.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet scales the velocity by (1 - damping)^dt each step; this damping makes that 1 / (1 + drag * dt).
float DampingFor(float drag) {
    // Solving (1 - damping)^dt = 1 / (1 + drag * dt) for damping gives the line below. With a step
    // of 0.02 s, drag 1 gives 1 - 1.02^-50, about 0.63. Drag 0 gives 0, and no drag from zero up
    // reaches 1.
    constexpr float dt = Time::kFixedDeltaTime;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// Builds a per-axis multiplier, 0 where the axis is frozen and 1 where it is free; FreezePositionY
// alone gives (1, 0, 1) for the position flags.
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return btVector3(HasAny(constraints, x) ? 0.0f : 1.0f, HasAny(constraints, y) ? 0.0f : 1.0f,
                     HasAny(constraints, z) ? 0.0f : 1.0f);
}

}  // namespace

// There is no motion state, so poses are written to and read from the body directly. The mass of 1
// only holds until ApplySettings runs. compound_ is declared before body_ and so exists before the
// body points at it.
RigidBody::RigidBody() : body_(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound_)) {
    body_.setUserIndex(kBodyObjectTag);
    body_.setUserPointer(this);
    // Bullet's default thresholds would put a slowly rolling vehicle to sleep.
    body_.setSleepingThresholds(0.1f, 0.1f);
}

RigidBody::~RigidBody() {
    // A body destroyed before it ever woke still hands its colliders back.
    if (physics_ && !members_.empty()) physics_->ForgetBody(*this);
}

// Undoes FrameFromTransform by taking the rotated offset off the Bullet origin: unrotated, a frame
// at y = 1.5 with a centre of mass at y = -0.5 puts the object at y = 2.
glm::vec3 RigidBody::position() const {
    if (!inWorld_) return transform().position();
    const btTransform& frame = body_.getWorldTransform();
    return ToGlm(frame.getOrigin()) - ToGlm(frame.getRotation()) * applied_.centerOfMass;
}

glm::quat RigidBody::rotation() const {
    return inWorld_ ? ToGlm(body_.getWorldTransform().getRotation()) : transform().rotation();
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    // Out of the world the field itself is used, since applied_ may be out of date or never filled
    // in.
    if (!inWorld_) return transform().position() + transform().rotation() * centerOfMass;
    return ToGlm(body_.getWorldTransform().getOrigin());
}

glm::vec3 RigidBody::velocity() const {
    return ToGlm(body_.getLinearVelocity());
}

void RigidBody::SetVelocity(const glm::vec3& metresPerSecond) {
    using C = RigidbodyConstraints;
    // The axes as `constraints` now reads, not as last applied: a motion given back in the same
    // frame an axis is freed must survive the step that frees it.
    body_.setLinearVelocity(ToBullet(metresPerSecond) * FreeAxes(constraints, C::FreezePositionX,
                                                                 C::FreezePositionY, C::FreezePositionZ));
    if (!isKinematic) body_.activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    return ToGlm(body_.getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    using C = RigidbodyConstraints;
    body_.setAngularVelocity(ToBullet(radiansPerSecond) * FreeAxes(constraints, C::FreezeRotationX,
                                                                   C::FreezeRotationY, C::FreezeRotationZ));
    if (!isKinematic) body_.activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the acceleration comes out as asked: 2 m/s² on
            // 1200 kg is applied as 2400 N.
            body_.applyCentralForce(f * applied_.mass);
            break;
        case ForceMode::Impulse:
            body_.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses Bullet's own masking of forces, so the linear factor
            // is applied here to keep frozen axes still.
            body_.setLinearVelocity(body_.getLinearVelocity() + f * body_.getLinearFactor());
            break;
    }
    body_.activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body_.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& basis = body_.getWorldTransform().getBasis();
            // Turns the local inertia diagonal into the world-space tensor R * I * R^T, because
            // the torque is given about world axes. Torque = inertia * angular acceleration then
            // gives the requested spin-up whatever the body's shape or pose.
            btMatrix3x3 inertia = basis.scaled(body_.getLocalInertia()) * basis.transpose();
            body_.applyTorque(inertia * t);
            break;
        }
        case ForceMode::Impulse:
            body_.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_.setAngularVelocity(body_.getAngularVelocity() + t * body_.getAngularFactor());
            break;
    }
    body_.activate(true);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode) {
    if (isKinematic) return;
    btVector3 f = ToBullet(force);
    // The arm runs from the centre of mass, in world axes; a force through that point has a zero
    // arm and adds no spin.
    btVector3 arm = ToBullet(worldPosition) - body_.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body_.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body_.applyForce(f * applied_.mass, arm);
            break;
        case ForceMode::Impulse:
            body_.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // Times the mass, the impulse changes the centre's velocity by exactly the given
            // amount on free axes, while the spin it adds still depends on the arm and the
            // inertia.
            body_.applyImpulse(f * applied_.mass, arm);
            break;
    }
    body_.activate(true);
}

// The order matters: PlaceAtTransform reads the transform and copies the velocities, so both must
// be set before it. It also records the transform's version, so the next SyncIn does not take this
// for another move.
void RigidBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    body_.setLinearVelocity(btVector3(0, 0, 0));
    body_.setAngularVelocity(btVector3(0, 0, 0));
    body_.clearForces();
    PlaceAtTransform();
    if (!inWorld_) return;
    // Refits the broadphase box now, so the body is not looked for at its old place.
    physics_->bullet().updateSingleAabb(&body_);
    if (!isKinematic) body_.activate(true);
}

void RigidBody::Sleep() {
    // ApplySettings keeps a kinematic body under DISABLE_DEACTIVATION, and the forced state below
    // would override that.
    if (isKinematic) return;
    body_.setLinearVelocity(btVector3(0, 0, 0));
    body_.setAngularVelocity(btVector3(0, 0, 0));
    body_.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (!isKinematic) body_.activate(true);
}

bool RigidBody::IsSleeping() const {
    // A body that merely wants to sleep (WANTS_DEACTIVATION) still counts as awake.
    return body_.getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Awake() {
    physics_ = &world().physics();
}

void RigidBody::OnEnable() {
    physics_->AddBody(*this);
}

void RigidBody::OnDisable() {
    physics_->RemoveBody(*this);
}

// The values are matched to Settings by position, so their order must follow the declaration
// there.
RigidBody::Settings RigidBody::Requested() const {
    return {mass, isKinematic, useGravity, drag, angularDrag, constraints, centerOfMass};
}

bool RigidBody::ApplySettings(const btVector3& worldGravity) {
    const bool first = !settingsApplied_;
    const Settings old = applied_;
    // requested_ keeps the raw fields and applied_ the corrected ones. SettingsChanged compares
    // against the raw copy, so a mass of 0 that is applied as 1 is not seen as a new change at
    // each check.
    requested_ = Requested();
    Settings wanted = requested_;
    // Written as a negated test so that NaN is caught along with zero and negative masses.
    if (!wanted.kinematic && !(wanted.mass > 0.0f)) {
        world().log().Errorf("RigidBody on '{}' has mass {}; give it a mass above zero (1 kg is used)",
                             gameObject().name, wanted.mass);
        wanted.mass = 1.0f;
    }
    // Negative drag counts as none, which keeps DampingFor between 0 and 1.
    wanted.drag = std::max(wanted.drag, 0.0f);
    wanted.angularDrag = std::max(wanted.angularDrag, 0.0f);
    applied_ = wanted;
    settingsApplied_ = true;

    const int flags = body_.getCollisionFlags();
    if (wanted.kinematic) {
        body_.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_.forceActivationState(DISABLE_DEACTIVATION);
    } else if (!first && old.kinematic) {
        // Bullet's ordinary activate does not leave DISABLE_DEACTIVATION, so the state has to be
        // forced or the body could never sleep again.
        body_.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_.forceActivationState(ACTIVE_TAG);
    }
    // A body joining the world builds its shape and pose right after this.
    if (!first && wanted.centerOfMass != old.centerOfMass) {
        // Child offsets are measured from the centre of mass, so moving it means rebuilding them
        // all, then placing the frame anew so that the object's origin stays put. RebuildShape
        // updates the mass itself.
        RebuildShape();
        PlaceAtTransform();
    } else {
        UpdateMass();
    }
    body_.setDamping(DampingFor(wanted.drag), DampingFor(wanted.angularDrag));
    using C = RigidbodyConstraints;
    btVector3 linear =
        FreeAxes(wanted.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    btVector3 angular =
        FreeAxes(wanted.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body_.setLinearFactor(linear);
    body_.setAngularFactor(angular);
    // Bullet's gyroscopic term ignores the angular factor and would turn frozen axes.
    if (HasAny(wanted.constraints, C::FreezeRotation)) {
        body_.setFlags(body_.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    } else {
        body_.setFlags(body_.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    // The factors only limit what is added later, so motion already held along a newly frozen axis
    // is dropped here: freezing Y turns (3, 2, 0) into (3, 0, 0).
    body_.setLinearVelocity(body_.getLinearVelocity() * linear);
    body_.setAngularVelocity(body_.getAngularVelocity() * angular);
    if (wanted.gravity) {
        body_.setFlags(body_.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_.setGravity(worldGravity);
    } else {
        // Without this flag Bullet would hand the body the world's gravity again when it is added
        // or when the world's gravity is set.
        body_.setFlags(body_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_.setGravity(btVector3(0, 0, 0));
    }
    return !first && old.kinematic != wanted.kinematic;
}

void RigidBody::RebuildShape() {
    // Removing from the end keeps the remaining indices valid. The compound does not own its
    // children; the shapes belong to the colliders.
    for (int i = compound_.getNumChildShapes() - 1; i >= 0; --i) compound_.removeChildShapeByIndex(i);
    // Takes world poses into the body's frame: unrotated, a shape 1 m along Z from the object,
    // with the centre of mass at 0.2 m, becomes a child at 0.8 m.
    const btTransform toBody = FrameFromTransform().inverse();
    for (Collider* member : members_) {
        if (!member->trigger_ && member->shape_) {
            compound_.addChildShape(toBody * member->ShapeWorldPose(), member->shape_.get());
        }
    }
    // Adding children only grows the box and removal by index does not shrink it, so it is fitted
    // afresh.
    compound_.recalculateLocalAabb();
    UpdateMass();
    shapeDirty_ = false;
}

void RigidBody::UpdateMass() {
    if (applied_.kinematic) {
        body_.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet approximates a compound's inertia by that of the box around its children.
        compound_.calculateLocalInertia(applied_.mass, inertia);
        body_.setMassProps(applied_.mass, inertia);
    }
    body_.updateInertiaTensor();
}

btTransform RigidBody::FrameFromTransform() const {
    const glm::quat rotation = transform().rotation();
    return ToBullet(transform().position() + rotation * applied_.centerOfMass, rotation);
}

void RigidBody::PlaceAtTransform() {
    const btTransform frame = FrameFromTransform();
    body_.setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between the interpolation pose and
    // the world pose. Setting both makes this a jump without speed, whereas SyncIn moves only the
    // world pose.
    body_.setInterpolationWorldTransform(frame);
    body_.setInterpolationLinearVelocity(body_.getLinearVelocity());
    body_.setInterpolationAngularVelocity(body_.getAngularVelocity());
    body_.updateInertiaTensor();
    syncedVersion_ = transform().version();
}

void RigidBody::SyncIn() {
    if (applied_.kinematic) {
        // Bullet derives the kinematic body's velocity from this move, so it pushes what it meets.
        body_.setWorldTransform(FrameFromTransform());
        return;
    }
    // An equal version means nobody has moved the transform since the last placement or
    // write-back, so a sleeping body is left asleep.
    if (transform().version() == syncedVersion_) return;
    PlaceAtTransform();
    body_.activate(true);
}

void RigidBody::WriteBack() {
    if (applied_.kinematic) return;
    const bool active = body_.isActive();
    // The step that puts a body to sleep still moved it, so write once more after it stops.
    if (active || wasActive_) {
        const btTransform& frame = body_.getWorldTransform();
        const glm::quat rotation = ToGlm(frame.getRotation());
        transform().SetPositionAndRotation(ToGlm(frame.getOrigin()) - rotation * applied_.centerOfMass,
                                           rotation);
        // Records the body's own write; otherwise the next SyncIn would take it for a move by game
        // code and wake the body.
        syncedVersion_ = transform().version();
    }
    wasActive_ = active;
}

// Inserts by creation order, so the compound's children come out in the same order however the
// colliders joined: 7 added to 2, 5, 9 lands before 9.
void RigidBody::AddMember(Collider& collider) {
    auto at = std::upper_bound(members_.begin(), members_.end(), collider.order_,
                               [](uint64_t order, const Collider* c) { return order < c->order_; });
    members_.insert(at, &collider);
}

// Changes only the list; compound_ keeps pointing at the collider's shape until RebuildShape runs.
void RigidBody::RemoveMember(Collider& collider) {
    std::erase(members_, &collider);
}

}  // namespace engine
