#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space, in metres.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

}  // namespace engine
