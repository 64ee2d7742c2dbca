#pragma once

namespace engine {

// How RigidBody::AddForce, AddTorque and AddForceAtPosition read their vector.
enum class ForceMode {
    Force,           // newtons (newton-metres for torque), spread over the next physics step
    Acceleration,    // m/s² (rad/s²), spread over the next physics step whatever the mass
    Impulse,         // newton-seconds, applied at once
    VelocityChange,  // m/s (rad/s), applied at once whatever the mass
};

}  // namespace engine
