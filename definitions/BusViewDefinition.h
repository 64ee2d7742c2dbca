#pragma once

#include <glm/vec3.hpp>

namespace trailbus {

// The follow camera's settings for one bus (its VehicleViewConfig). Offsets are in the bus's
// local space, metres.
struct BusViewDefinition {
    float viewDamping = 3.0f;                      // chase turning stiffness
    float viewMinDistance = 3.8f;                  // orbit minimum distance, metres
    float viewMinHeight = 0.0f;                    // orbit minimum pitch, degrees
    glm::vec3 lookAtOffset{0.0f, 1.5f, 0.0f};      // the point the chase looks at
    glm::vec3 driverViewOffset{0.0f, 2.0f, 3.0f};  // the driver's-seat mount
};

}  // namespace trailbus
