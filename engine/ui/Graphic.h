#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// Something a UI renderer draws in its object's RectTransform rectangle.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // linear RGBA, each 0..1
    // Takes pointer hits: it catches a click for the button it belongs to, or blocks the click from
    // reaching what lies below.
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace engine
