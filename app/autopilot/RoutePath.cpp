/*
 * Turns a sparse list of waypoints into a dense polyline and answers questions about it by
 * station. Through fills the samples once, and the queries only read them. SampleAt finds the
 * segment by binary search and PointAt interpolates linearly within it; bend, grade and
 * nearest-point queries build on those two. All of this relies on sample stations never
 * decreasing, which holds because each one adds a ground distance to the one before.
 */
#include "app/autopilot/RoutePath.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr float kMinWaypointGap = 0.1f;
constexpr float kBendSpan = 3.0f;  // metres either side over which a bend or a climb is measured

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(Ground(b) - Ground(a));
}

// One span of a centripetal Catmull-Rom curve (Barry and Goldman's form): the point between p1 and
// p2 at `u` (0..1), shaped by their neighbours p0 and p3.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float u) {
    // Knots are spaced by the square root of the chord, which makes the curve centripetal. The
    // floor keeps the divisions below from hitting zero when two points coincide.
    const auto knot = [](const glm::vec3& a, const glm::vec3& b) {
        return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
    };
    const float t0 = 0.0f;
    const float t1 = t0 + knot(p0, p1);
    const float t2 = t1 + knot(p1, p2);
    const float t3 = t2 + knot(p2, p3);
    // Maps `u` onto the middle knot interval, so 0 yields p1 and 1 yields p2; p0 and p3 only bend
    // the curve between them.
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
    const glm::vec3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
    const glm::vec3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
    const glm::vec3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
    const glm::vec3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
    return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

}  // namespace

RoutePath RoutePath::Through(const std::vector<trailbus::RoutePoint>& waypoints) {
    std::vector<trailbus::RoutePoint> points;
    for (const trailbus::RoutePoint& waypoint : waypoints) {
        // Compared with the last point kept, not the last one seen: at 0, 0.06 and 0.12 m the
        // second is dropped and the third stays. A dropped waypoint's speed limit goes with it.
        if (points.empty() || glm::length(waypoint.position - points.back().position) >= kMinWaypointGap)
            points.push_back(waypoint);
    }
    RoutePath path;
    if (points.empty()) return path;
    const auto addSample = [&path](const glm::vec3& position, float speedLimit) {
        float station = 0.0f;
        // Only ground distance counts, so a purely vertical step gives two samples the same
        // station; the interpolating code guards against such zero spans.
        if (!path.samples_.empty())
            station = path.samples_.back().station + GroundDistance(path.samples_.back().position, position);
        path.samples_.push_back({position, station, speedLimit});
    };
    addSample(points.front().position, points.front().speedLimit);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3& p1 = points[i].position;
        const glm::vec3& p2 = points[i + 1].position;
        // The ends continue straight on, so the curve leaves the first point and reaches the last
        // one heading along their spans.
        const glm::vec3 p0 = i > 0 ? points[i - 1].position : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < points.size() ? points[i + 2].position : 2.0f * p2 - p1;
        // Rounded up from the straight chord: 2.5 m gives 3 steps of about 0.83 m each.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(p2 - p1) / kSpacing)));
        for (int step = 1; step <= steps; ++step) {
            const float u = static_cast<float>(step) / static_cast<float>(steps);
            // The last step takes p2 itself, so rounding in the spline cannot move the path off
            // the waypoint.
            addSample(step == steps ? p2 : CatmullRom(p0, p1, p2, p3, u), points[i].speedLimit);
        }
        // This sample ends one span and starts the next, and a limit applies forwards, so it takes
        // the next waypoint's limit.
        path.samples_.back().speedLimit = points[i + 1].speedLimit;
    }
    return path;
}

size_t RoutePath::SampleAt(float station) const {
    // Finds the first sample strictly beyond `station` and steps back one: with samples at 0, 0.83
    // and 1.67, station 1 gives index 1. An empty path or a station before the start gives 0.
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), station,
                                        [](float s, const Sample& sample) { return s < sample.station; });
    if (after == samples_.begin()) return 0;
    return static_cast<size_t>(after - samples_.begin()) - 1;
}

glm::vec3 RoutePath::PointAt(float station) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    station = std::clamp(station, 0.0f, length());
    const size_t i = SampleAt(station);
    if (i + 1 >= samples_.size()) return samples_.back().position;
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const float span = b.station - a.station;
    const float t = span > 0.0f ? (station - a.station) / span : 0.0f;
    return a.position + (b.position - a.position) * t;
}

glm::vec3 RoutePath::DirectionAt(float station) const {
    if (samples_.size() < 2) return {0.0f, 0.0f, 1.0f};
    // Capped at the second-to-last sample so that the path's end still has a segment to take its
    // direction from.
    const size_t i = std::min(SampleAt(std::clamp(station, 0.0f, length())), samples_.size() - 2);
    glm::vec3 along = samples_[i + 1].position - samples_[i].position;
    along.y = 0.0f;
    const float size = glm::length(along);
    return size > 0.0f ? along / size : glm::vec3(0.0f, 0.0f, 1.0f);
}

float RoutePath::CurvatureAt(float station) const {
    const glm::vec2 a = Ground(PointAt(station - kBendSpan));
    const glm::vec2 b = Ground(PointAt(station));
    const glm::vec2 c = Ground(PointAt(station + kBendSpan));
    const float ab = glm::length(b - a);
    const float bc = glm::length(c - b);
    const float ac = glm::length(c - a);
    // At either end of the path PointAt clamps two of the points together, and the bend reads as
    // 0.
    if (ab < 1e-3f || bc < 1e-3f || ac < 1e-3f) return 0.0f;
    const glm::vec2 u = b - a;
    const glm::vec2 v = c - a;
    // One over the radius of the circle through the three points, without a sign for left or
    // right. Points (0,0), (3,0) and (3,3) give 2·9 / (3·3·4.24), about 0.47, a radius of 2.12 m.
    return 2.0f * std::fabs(u.x * v.y - u.y * v.x) / (ab * bc * ac);
}

float RoutePath::GradeAt(float station) const {
    // Near an end the window shrinks and the rise is divided by what is left: station 1 is
    // measured over 0 to 4.
    const float from = std::max(station - kBendSpan, 0.0f);
    const float to = std::min(station + kBendSpan, length());
    if (to - from < 1e-3f) return 0.0f;
    return (PointAt(to).y - PointAt(from).y) / (to - from);
}

float RoutePath::SpeedLimitAt(float station) const {
    if (samples_.empty()) return std::numeric_limits<float>::infinity();
    return samples_[SampleAt(std::clamp(station, 0.0f, length()))].speedLimit;
}

float RoutePath::Nearest(const glm::vec3& point, float from, float to) const {
    if (samples_.size() < 2) return 0.0f;
    from = std::clamp(from, 0.0f, length());
    to = std::clamp(to, from, length());
    const glm::vec2 p = Ground(point);
    float best = from;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = SampleAt(from); i + 1 < samples_.size() && samples_[i].station <= to; ++i) {
        const glm::vec2 a = Ground(samples_[i].position);
        const glm::vec2 b = Ground(samples_[i + 1].position);
        const glm::vec2 ab = b - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        // Clamped before the distance is measured, so a segment reaching past the window competes
        // only with its part inside. On a tie the earlier station wins.
        const float station =
            std::clamp(samples_[i].station + t * (samples_[i + 1].station - samples_[i].station), from, to);
        const float distance = glm::length(p - Ground(PointAt(station)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = station;
        }
    }
    return best;
}

float RoutePath::FirstApproach(const glm::vec3& point, float from, float reach) const {
    const float end = length();
    for (float station = std::max(from, 0.0f); station <= end; station += kSpacing) {
        if (GroundDistance(PointAt(station), point) > reach) continue;
        // Inside the reach: the closest point of this pass, which ends where the path leaves it.
        float leave = station;
        while (leave < end && GroundDistance(PointAt(leave), point) <= reach) leave += kSpacing;
        return Nearest(point, station, std::min(leave, end));
    }
    return Nearest(point, from, end);
}

}  // namespace app
