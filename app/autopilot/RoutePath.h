#pragma once

#include "definitions/RoutePoint.h"

#include <glm/vec3.hpp>

#include <vector>

namespace app {

// A smooth path through route points, sampled about every metre: the line the autopilot steers along.
// Stations are metres along the path measured on the ground (x and z); heights follow the
// waypoints, so the path knows where it climbs.
class RoutePath {
public:
    static constexpr float kSpacing = 1.0f;  // metres between samples, at most

    RoutePath() = default;
    // A centripetal Catmull-Rom curve through every waypoint in order (it passes each one and never
    // loops between two); waypoints closer than 0.1 m to the one before are dropped.
    static RoutePath Through(const std::vector<trailbus::RoutePoint>& waypoints);

    bool empty() const { return samples_.empty(); }
    float length() const { return samples_.empty() ? 0.0f : samples_.back().station; }

    // Clamped to the path's ends.
    glm::vec3 PointAt(float station) const;
    // Unit direction on the ground along the path at `station`.
    glm::vec3 DirectionAt(float station) const;
    // 1/m, of the path's bend on the ground around `station` (0 on a straight).
    float CurvatureAt(float station) const;
    // Rise over run at `station`: above 0 climbing.
    float GradeAt(float station) const;
    float SpeedLimitAt(float station) const;

    // The station of the path's point nearest `point` on the ground, among stations from `from` to
    // `to`.
    float Nearest(const glm::vec3& point, float from, float to) const;
    // The first station from `from` on where the path comes closest to `point` while within `reach`
    // metres of it: a path that passes the same place twice answers with the first pass. Nearest
    // over the rest of the path when it never comes that close.
    float FirstApproach(const glm::vec3& point, float from, float reach) const;

private:
    struct Sample {
        glm::vec3 position;
        float station;
        float speedLimit;  // from this sample to the next
    };

    // Index of the last sample at or before `station`.
    size_t SampleAt(float station) const;

    std::vector<Sample> samples_;
};

}  // namespace app
