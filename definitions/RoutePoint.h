#pragma once

#include <glm/vec3.hpp>

#include <limits>

namespace trailbus {

// A point of the way a careful player drives a level, in world space, with the most they drive
// from there to the next point.
struct RoutePoint {
    glm::vec3 position{0.0f};
    float speedLimit = std::numeric_limits<float>::infinity();  // m/s
};

}  // namespace trailbus
