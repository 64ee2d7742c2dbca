/*
 * Times physics by bracketing each Bullet step with a callback before it and one after it, and
 * adding up the differences until they are taken.
 */
#include "engine/backends/desktop/PhysicsStepClock.h"

#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

PhysicsStepClock::PhysicsStepClock(PhysicsWorld& physics) : physics_(physics) {
    // Bullet keeps a single user pointer for both callbacks, so both calls must pass the same
    // object.
    physics_.bullet().setInternalTickCallback(&PhysicsStepClock::BeforeStep, this, true);
    physics_.bullet().setInternalTickCallback(&PhysicsStepClock::AfterStep, this, false);
}

PhysicsStepClock::~PhysicsStepClock() {
    // Unhooks both, since Bullet would otherwise call into a destroyed clock.
    physics_.bullet().setInternalTickCallback(nullptr, nullptr, true);
    physics_.bullet().setInternalTickCallback(nullptr, nullptr, false);
}

double PhysicsStepClock::TakeSeconds() {
    const double seconds = seconds_;
    seconds_ = 0.0;
    return seconds;
}

void PhysicsStepClock::BeforeStep(btDynamicsWorld* world, btScalar) {
    static_cast<PhysicsStepClock*>(world->getWorldUserInfo())->started_ = std::chrono::steady_clock::now();
}

void PhysicsStepClock::AfterStep(btDynamicsWorld* world, btScalar) {
    auto* clock = static_cast<PhysicsStepClock*>(world->getWorldUserInfo());
    // Adds up, as one frame may hold several steps: 2 ms and 3 ms give 0.005.
    clock->seconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clock->started_).count();
}

}  // namespace engine
