#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace trailbus {

// Spins its object about the vertical at 100 degrees per scaled second, keeping the pitch and roll
// it started with: a turning sign or pick-up.
class Rotate : public engine::Component {
public:
    glm::vec3 angle{0.0f};  // Euler angles in degrees, taken at start

    void Start() override;
    void Update() override;
};

}  // namespace trailbus
