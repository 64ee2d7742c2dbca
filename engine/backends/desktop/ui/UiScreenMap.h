#pragma once

#include "engine/ui/Canvas.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// Maps the 1280x720 reference layout onto a window of any size: rectangles stretch with the
// window, text keeps its shape and grows with the smaller of the two stretches.
struct UiScreenMap {
    glm::vec2 windowSize{Canvas::kReferenceSize};  // pixels

    glm::vec2 scale() const { return windowSize / Canvas::kReferenceSize; }
    glm::vec2 ToWindow(glm::vec2 reference) const { return reference * scale(); }
    glm::vec2 ToReference(glm::vec2 window) const { return window / scale(); }
    float textScale() const { return glm::min(scale().x, scale().y); }
};

}  // namespace engine
