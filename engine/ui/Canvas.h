#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The root of a UI tree. Its rectangle is always the whole 1280x720 reference screen, which the
// renderer scales to the window. Widgets belong to their nearest canvas; a canvas with a higher
// sort order draws on top of (and takes pointer hits before) one with a lower order.
class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};
    // The canvas as a plane in the world: its centre at the origin, x to the right, y up, this many
    // reference pixels to a unit, so the screen spans x -10 to 10.
    static constexpr float kPixelsPerWorldUnit = 64.0f;
    static constexpr Rect ScreenRect() { return {glm::vec2(0.0f), kReferenceSize}; }

    int sortOrder = 0;
};

}  // namespace engine
