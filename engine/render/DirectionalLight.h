#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// The sun: light that shines along its object's forward (+Z) direction. The renderer uses the
// first active and enabled one; without one it keeps a default sun.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};  // RGB 0..1
    float intensity = 1.0f;               // 0 is dark; lightning flashes go above 1
};

}  // namespace engine
