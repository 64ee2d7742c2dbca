#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where a wheel is drawn: its centre and its steering and spin, in world space.
struct WheelPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool grounded = false;  // the suspension ray met a surface at the last physics step
};

}  // namespace engine
