#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

// What a view of the scene looks like: the renderer draws from the camera's transform with these
// values, lower `depth` first. State only; nothing here moves the camera.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // RGBA 0..1, used by SolidColor
    uint32_t cullingMask = 0xFFFFFFFFu;                    // bit n draws objects of layer n
    float depth = 0.0f;
};

}  // namespace engine
