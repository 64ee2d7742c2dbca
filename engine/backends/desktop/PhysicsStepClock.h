#pragma once

#include <LinearMath/btScalar.h>

#include <chrono>

class btDynamicsWorld;

namespace engine {

class PhysicsWorld;

// Measures the time Bullet spends in its simulation steps, through the dynamics world's step
// callbacks, so a frame's physics can be told apart from the rest of its logic.
class PhysicsStepClock {
public:
    explicit PhysicsStepClock(PhysicsWorld& physics);
    ~PhysicsStepClock();
    PhysicsStepClock(const PhysicsStepClock&) = delete;
    PhysicsStepClock& operator=(const PhysicsStepClock&) = delete;

    // Seconds of simulation since the last call.
    double TakeSeconds();

private:
    static void BeforeStep(btDynamicsWorld* world, btScalar timeStep);
    static void AfterStep(btDynamicsWorld* world, btScalar timeStep);

    PhysicsWorld& physics_;
    std::chrono::steady_clock::time_point started_;
    double seconds_ = 0.0;
};

}  // namespace engine
