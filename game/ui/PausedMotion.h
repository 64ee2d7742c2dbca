#pragma once

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class RigidBody;
}

namespace trailbus {

// The motion the pause menu takes from a bus that is driving when it holds the bus still, given
// back when the menu closes, so a pause neither brakes the bus nor spoils a run-up. A bus that was
// held already (before its first throttle, or by a stage's scene) is left as it is.
class PausedMotion {
public:
    // Remembers the body's motion if nothing holds it, else nothing; call before the body is held.
    void Take(const engine::RigidBody& body);
    // Frees the body with the motion taken, if there was one, and forgets it.
    void GiveBack(engine::RigidBody& body);

private:
    struct Motion {
        glm::vec3 velocity;
        glm::vec3 angularVelocity;
    };
    std::optional<Motion> taken_;
};

}  // namespace trailbus
