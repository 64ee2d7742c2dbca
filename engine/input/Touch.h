#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

// Began and Ended/Canceled last one frame; a touch that has not moved this frame is Stationary.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // reference pixels, top-left origin
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
