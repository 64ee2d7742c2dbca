#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine {

class GameObject;

// Where a UI node sits inside its parent's rectangle. All values use the screen's orientation:
// (0, 0) is the parent's top-left corner, (1, 1) its bottom-right, and y grows downwards.
// The anchors pick a point (min == max) or a region (min != max) of the parent; sizeDelta is
// added to the region's size; the pivot is the point of this rectangle placed at the anchors'
// reference point plus anchoredPosition. Only these values lay out UI: the object's Transform
// does not.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's size
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};          // fraction of this rectangle's size
    glm::vec2 anchoredPosition{0.0f};     // reference pixels
    glm::vec2 sizeDelta{100.0f, 100.0f};  // reference pixels

    // This rectangle placed inside `parentRect`.
    Rect RectIn(const Rect& parentRect) const;
    // This rectangle on the reference screen, through the chain of parents up to the canvas.
    Rect ScreenRect() const;
    // The screen rectangle's corners on the canvas's world plane (Canvas::kPixelsPerWorldUnit):
    // bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The rectangle of any UI node given its parent's: the screen for a canvas, its RectTransform's
    // placement for a widget, the parent's rectangle for a plain object that only groups others.
    static Rect NodeRect(const GameObject& node, const Rect& parentRect);
    // The rectangle `node` lays its children out in; the screen above the top.
    static Rect ScreenRectOf(const GameObject* node);
};

}  // namespace engine
