/*
 * Turns the child objects of a lane into a polyline and converts between distances along it and
 * positions in the world. Segments are rebuilt from the children's current positions at every
 * query, so moved points count at once, at the price of fresh vectors per call. Distances are
 * first wrapped or clamped to the lane, then walked off segment by segment.
 */
#include "engine/traffic/TrafficLane.h"

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<glm::vec3> TrafficLane::Points() const {
    std::vector<glm::vec3> points;
    for (const GameObject* child : gameObject().children()) points.push_back(child->transform.position());
    return points;
}

std::vector<TrafficLane::Segment> TrafficLane::Segments() const {
    const std::vector<glm::vec3> points = Points();
    std::vector<Segment> segments;
    if (points.size() < 2) return segments;
    // A closed lane has one segment more, from the last point back to the first, which the modulo
    // below supplies.
    const size_t count = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& from = points[i];
        const glm::vec3& to = points[(i + 1) % points.size()];
        segments.push_back({from, to, glm::distance(from, to)});
    }
    return segments;
}

float TrafficLane::Length() const {
    float length = 0.0f;
    for (const Segment& segment : Segments()) length += segment.length;
    return length;
}

float TrafficLane::Wrap(float distance, float length) const {
    if (!closed) return std::clamp(distance, 0.0f, length);
    const float wrapped = std::fmod(distance, length);
    // fmod keeps the sign of its first argument: on a closed 100 m lane, -3 stays -3 and becomes
    // 97 here.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

glm::vec3 TrafficLane::PointAt(float distance) const {
    const std::vector<Segment> segments = Segments();
    if (segments.empty()) return transform().position();
    float left = Wrap(distance, Length());
    for (const Segment& segment : segments) {
        // The last segment takes whatever is left, so rounding in the summed length cannot run
        // past the end. With two 10 m segments, distance 14 leaves 4 in the second and t = 0.4.
        if (left <= segment.length || &segment == &segments.back()) {
            const float t = segment.length > 0.0f ? std::min(left / segment.length, 1.0f) : 0.0f;
            return glm::mix(segment.from, segment.to, t);
        }
        left -= segment.length;
    }
    return segments.back().to;
}

glm::vec3 TrafficLane::DirectionAt(float distance) const {
    const std::vector<Segment> segments = Segments();
    if (segments.empty()) return transform().forward();
    float left = Wrap(distance, Length());
    for (const Segment& segment : segments) {
        // Unlike in PointAt, a distance exactly on a corner belongs to the next segment. Segments
        // without length are passed over, as dividing by their length would give no direction.
        if ((left < segment.length || &segment == &segments.back()) && segment.length > 0.0f)
            return (segment.to - segment.from) / segment.length;
        left -= segment.length;
    }
    return transform().forward();
}

float TrafficLane::DistanceAlong(const glm::vec3& position, float near, float window) const {
    const float length = Length();
    // Whether any of the arc from `start` to `end` lies within the window, across the seam of a
    // closed lane too.
    const auto inWindow = [&](float start, float end) {
        if (window < 0.0f) return true;
        // With length 100, near 98 and window 5, the segment from 0 to 10 matches when shifted to
        // 100 to 110, as it meets the range 93 to 103.
        for (const float shift : {0.0f, -length, length}) {
            if (!closed && shift != 0.0f) continue;
            if (start + shift <= near + window && end + shift >= near - window) return true;
        }
        return false;
    };
    float best = std::numeric_limits<float>::max();
    // The result when no segment lies within the window.
    float bestAlong = Wrap(near, length);
    float before = 0.0f;
    for (const Segment& segment : Segments()) {
        if (!inWindow(before, before + segment.length)) {
            // Skipped segments still count towards the distance of those after them.
            before += segment.length;
            continue;
        }
        const glm::vec3 span = segment.to - segment.from;
        // Projects the position onto the segment and holds it between the two ends; a segment
        // without length is treated as its start point.
        const float t =
            segment.length > 0.0f
                ? std::clamp(glm::dot(position - segment.from, span) / (segment.length * segment.length),
                             0.0f, 1.0f)
                : 0.0f;
        const float distance = glm::distance(position, segment.from + span * t);
        if (distance < best) {
            best = distance;
            bestAlong = before + t * segment.length;
        }
        before += segment.length;
    }
    return bestAlong;
}

}  // namespace engine
