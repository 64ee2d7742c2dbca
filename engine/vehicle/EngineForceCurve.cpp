/*
 * Builds a table of speed and force points and reads it back by linear interpolation. The
 * constructor enforces rising speeds, and Evaluate relies on that both to find its segment and to
 * divide by the segment's width.
 */
#include "engine/vehicle/EngineForceCurve.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

EngineForceCurve::EngineForceCurve(std::vector<Point> points) : points_(std::move(points)) {
    for (size_t i = 1; i < points_.size(); ++i) {
        TB_CHECK(points_[i].speed > points_[i - 1].speed, "engine force curve points must rise in speed");
    }
}

EngineForceCurve EngineForceCurve::PowerLimited(float pull, float power, float topSpeed) {
    TB_CHECK(pull > 0.0f && power > 0.0f && topSpeed > 0.0f, "pull, power and top speed must be above 0");
    // Sampled densely enough that the straight pieces stay within 2 % of power / speed.
    constexpr int kSamples = 12;
    const float governed = 0.9f * topSpeed;
    // With 35000 N, 115000 W and 22.2 m/s, full pull lasts to about 3.29 m/s and the power curve
    // runs to 19.98 m/s. Where power would outlast the governed speed, the loop adds nothing and
    // the pull stays flat until the final fade.
    const float fullPullUntil = std::min(power / pull, governed);
    std::vector<Point> points{{0.0f, pull}, {fullPullUntil, pull}};
    for (int i = 1; i <= kSamples && fullPullUntil < governed; ++i) {
        // Equal ratios rather than equal steps crowd the samples at low speed, where power / speed
        // bends most; i starts at 1 because the point at fullPullUntil is already in the list.
        const float speed =
            fullPullUntil * std::pow(governed / fullPullUntil, static_cast<float>(i) / kSamples);
        points.push_back({speed, std::min(pull, power / speed)});
    }
    points.push_back({topSpeed, 0.0f});
    return EngineForceCurve(std::move(points));
}

float EngineForceCurve::Evaluate(float speed) const {
    if (points_.empty()) return 0.0f;
    const float s = std::fabs(speed);
    if (s <= points_.front().speed) return points_.front().force;
    for (size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        if (s <= b.speed) return a.force + (b.force - a.force) * (s - a.speed) / (b.speed - a.speed);
    }
    return points_.back().force;
}

}  // namespace engine
