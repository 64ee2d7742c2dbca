#pragma once

#include <glm/vec3.hpp>

namespace trailbus {

// Where a staged camera stands and looks: level space for cutscenes, intros and camera views, the
// trigger's own space for photo spots.
struct ShotDefinition {
    glm::vec3 position{0.0f, 6.0f, -12.0f};
    float yaw = 0.0f;     // degrees about +Y; 0 looks along +Z
    float pitch = 15.0f;  // degrees down from the horizon
};

}  // namespace trailbus
