#pragma once

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

// A turn of `degrees` about the up axis: how the level files give an object's heading.
inline glm::quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace trailbus
