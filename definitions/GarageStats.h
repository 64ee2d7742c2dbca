#pragma once

namespace trailbus {

// The bars the garage shows for a bus, each 0 to 100, in the order the garage lists them.
struct GarageStats {
    int speed = 50;
    int acceleration = 50;
    int handling = 50;
    int brake = 50;
};

}  // namespace trailbus
