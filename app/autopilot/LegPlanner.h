#pragma once

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/PathDriver.h"
#include "app/autopilot/RoutePath.h"
#include "definitions/RoutePoint.h"

#include <optional>
#include <vector>

namespace app {

// One leg of a level: the path from where the bus is to its next goal, and where on it the bus
// comes to rest (none drives on through the goal).
struct Leg {
    RoutePath path;
    std::optional<float> stop;
};

// Plans the legs of one level along its route, the way its designer drives it: on the route up to
// the goal, into a bay straight along the bay's own line, and through a volume on to where the route
// goes next. It keeps how far along the route the bus has come, so a route that passes a place twice
// leads to the goal ahead, not to the one behind. Without a route every leg is a straight line.
class LegPlanner {
public:
    explicit LegPlanner(const std::vector<trailbus::RoutePoint>& route);

    Leg Plan(const AutopilotGoal& goal, const BusState& bus, float busLength);

private:
    void AddRoute(std::vector<trailbus::RoutePoint>& points, float from, float to) const;

    RoutePath route_;
    float progress_ = 0.0f;  // station on the route the bus has reached
    bool started_ = false;
};

}  // namespace app
