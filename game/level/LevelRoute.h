#pragma once

#include "definitions/RoutePoint.h"
#include "engine/core/Component.h"

#include <vector>

namespace trailbus {

// The way through the level that its designer drives, on the level's group: the autopilot follows
// it from stage to stage and leaves it only to enter a bay. The game itself never reads it.
class LevelRoute : public engine::Component {
public:
    std::vector<RoutePoint> points;  // world space, in driving order
};

}  // namespace trailbus
