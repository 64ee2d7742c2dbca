#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// One direction of a road that traffic drives along: the points are the children of its object,
// in driving order, read where they stand. A closed lane runs on from its last point to its first.
class TrafficLane : public Component {
public:
    float speedLimit = 9.0f;  // m/s traffic cruises at
    bool closed = false;

    std::vector<glm::vec3> Points() const;
    // Metres from the first point to the last (back to the first when closed); 0 below two points.
    float Length() const;
    // The point `distance` metres along the lane (wrapped when closed, held to the ends otherwise)
    // and the lane's direction there.
    glm::vec3 PointAt(float distance) const;
    glm::vec3 DirectionAt(float distance) const;
    // How far along the lane the point nearest `position` is, looking only at the stretch within
    // `window` metres of `near` (the whole lane when `window` is below 0), so a car on a lane that
    // passes close to itself keeps to its own stretch.
    float DistanceAlong(const glm::vec3& position, float near = 0.0f, float window = -1.0f) const;

private:
    // Start and end of segment `index`, and its length.
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
        float length;
    };
    std::vector<Segment> Segments() const;
    float Wrap(float distance, float length) const;
};

}  // namespace engine
