#pragma once

#include <vector>

namespace engine {

// Driving force of a vehicle's engine by road speed, linear between the points and flat beyond
// the ends.
class EngineForceCurve {
public:
    struct Point {
        float speed;  // m/s
        float force;  // newtons at the road, all driven wheels together
    };

    EngineForceCurve() = default;
    // Points in increasing speed; a point not faster than the one before is a programmer error.
    explicit EngineForceCurve(std::vector<Point> points);

    // An engine in its gears: the full `pull` (newtons) from a standstill until its `power` (watts)
    // runs out, then power / speed, fading to nothing over the last tenth below `topSpeed` (m/s),
    // where the governor cuts in.
    static EngineForceCurve PowerLimited(float pull, float power, float topSpeed);

    // 0 for a curve without points; `speed` is taken as its magnitude.
    float Evaluate(float speed) const;
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

}  // namespace engine
