#pragma once

#include <glm/vec3.hpp>

namespace trailbus {

// Where a piece of content stands: a world position in metres and a turn about +Y in degrees
// (0 faces +Z).
struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

}  // namespace trailbus
