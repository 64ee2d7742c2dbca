#pragma once

#include "engine/core/Component.h"
#include "engine/render/FogMode.h"

#include <glm/vec4.hpp>

namespace engine {

// The look of a scene: distance fog, the sky drawn by cameras that clear to it, and the ambient
// light from above and below. The renderer reads the first active and enabled one each frame; a
// scene without one is drawn with these defaults.
class RenderSettings : public Component {
public:
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.74f, 0.83f, 0.90f, 1.0f};
    float fogDensity = 0.006f;       // per metre, exponential modes
    float fogStartDistance = 40.0f;  // metres from the camera, Linear
    float fogEndDistance = 300.0f;   // metres from the camera, Linear

    glm::vec4 skyColor{0.33f, 0.58f, 0.90f, 1.0f};            // straight up
    glm::vec4 horizonColor{0.78f, 0.88f, 0.96f, 1.0f};        // at and below the horizon
    glm::vec4 ambientSkyColor{0.52f, 0.60f, 0.72f, 1.0f};     // light falling on surfaces facing up
    glm::vec4 ambientGroundColor{0.36f, 0.33f, 0.28f, 1.0f};  // light on surfaces facing down
};

}  // namespace engine
