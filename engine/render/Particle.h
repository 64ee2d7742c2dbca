#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One live particle of a ParticleBurst, in world space.
struct Particle {
    glm::vec3 position{0.0f};  // metres
    glm::vec3 velocity{0.0f};  // metres per second
    glm::vec4 color{1.0f};
    float size = 0.1f;      // metres across
    float age = 0.0f;       // scaled seconds since it was emitted
    float lifetime = 1.0f;  // scaled seconds it lives
    float spin = 0.0f;      // radians, how far a flake has turned
};

}  // namespace engine
