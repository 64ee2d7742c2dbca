/*
 * Holds a body's linear and angular velocity between two calls; while nothing is held, GiveBack
 * leaves the body untouched.
 */
#include "game/ui/PausedMotion.h"

#include "engine/physics/RigidBody.h"

namespace trailbus {

void PausedMotion::Take(const engine::RigidBody& body) {
    taken_.reset();
    if (body.isKinematic || body.constraints != engine::RigidbodyConstraints::None) return;
    taken_ = Motion{body.velocity(), body.angularVelocity()};
}

void PausedMotion::GiveBack(engine::RigidBody& body) {
    if (!taken_) return;
    // Take records only a body without constraints, so None is the state it had.
    body.constraints = engine::RigidbodyConstraints::None;
    body.SetVelocity(taken_->velocity);
    body.SetAngularVelocity(taken_->angularVelocity);
    taken_.reset();
}

}  // namespace trailbus
