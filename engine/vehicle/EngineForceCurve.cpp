#include "engine/vehicle/EngineForceCurve.h"

#include "engine/core/Assert.h"

#include <cmath>
#include <utility>

namespace engine {

EngineForceCurve::EngineForceCurve(std::vector<Point> points) : points_(std::move(points)) {
    for (size_t i = 1; i < points_.size(); ++i) {
        TB_CHECK(points_[i].speed > points_[i - 1].speed, "engine force curve points must rise in speed");
    }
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
