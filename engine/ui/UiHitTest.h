#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Graphic;
class World;

// What a pointer at a point of the reference screen (pixels, top-left origin) lands on.
class UiHitTest {
public:
    // The topmost drawn graphic with raycastTarget whose visible part holds `point`, or null.
    static Graphic* TopmostGraphic(World& world, glm::vec2 point);
    // The button a click at `point` reaches: the nearest active, enabled button at or above the
    // topmost hit graphic. Null when nothing is hit or when the graphic on top (a panel, say)
    // belongs to no button. A button that is not interactable is still returned; Press refuses it.
    static Button* TopmostButton(World& world, glm::vec2 point);
};

}  // namespace engine
