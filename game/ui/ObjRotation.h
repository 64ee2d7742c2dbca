#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace trailbus {

// Turns its object by `rotationSpeed` degrees about each of its own axes every frame, whatever the
// frame's length.
class ObjRotation : public engine::Component {
public:
    glm::vec3 rotationSpeed{0.0f};  // degrees per frame

    void Update() override;
};

}  // namespace trailbus
