#pragma once

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/PathDriver.h"
#include "app/autopilot/RoutePath.h"

#include <optional>

namespace app {

// The way the rear axle takes backwards into a bay, and where on it the axle stands once the bus is
// on the bay's spot.
struct BackingPlan {
    RoutePath path;
    float spotStation = 0.0f;
};

// Plans backing into a bay from where the bus stands. Nearly in line with the bay, the way is the
// bay's own line. Turned across it, the way is straight back, one arc as wide as the room allows
// and the last metres straight along the bay's line, so the bus comes in square.
class ReverseIntoBayPath {
public:
    // None when the arc would be tighter than the bus can turn, or the bay lies where backing cannot
    // reach it (beside the bus's tail, or turned too far from it): the bus has to swing first.
    // `roomFactor`: how much wider than the bus's tightest turn the arc must be, at least 1.
    static std::optional<BackingPlan> Plan(const AutopilotGoal& bay, const BusState& bus, float roomFactor);
};

}  // namespace app
