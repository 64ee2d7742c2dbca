#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace trailbus {

// One direction of a level's road that traffic drives along.
struct TrafficLaneDefinition {
    std::vector<glm::vec3> points;  // world positions on the road surface, in driving order
    float speedLimit = 9.0f;        // m/s
    bool closed = false;            // the lane runs on from its last point to its first
};

}  // namespace trailbus
