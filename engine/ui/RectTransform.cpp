/*
 * Works out UI rectangles from anchors, pivot and offsets. ScreenRectOf climbs to the top of the
 * tree, then NodeRect places each node in its parent's rectangle on the way back down; nothing is
 * cached.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const glm::vec2 low = parentRect.position + anchorMin * parentRect.size;
    const glm::vec2 high = parentRect.position + anchorMax * parentRect.size;
    const glm::vec2 size = (high - low) + sizeDelta;
    // With every default value on the 1280x720 screen, the pivot point is (640, 360) and the
    // rectangle starts at (590, 310).
    const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    return {pivotPoint - size * pivot, size};
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(&gameObject());
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = ScreenRect();
    const auto world = [](glm::vec2 point) {
        // Screen y grows down and world y up, hence the sign change: (0, 720) becomes (-10,
        // -5.625).
        const glm::vec2 fromCenter = point - Canvas::kReferenceSize * 0.5f;
        return glm::vec3(fromCenter.x, -fromCenter.y, 0.0f) / Canvas::kPixelsPerWorldUnit;
    };
    return {world({rect.min().x, rect.max().y}), world(rect.min()), world({rect.max().x, rect.min().y}),
            world(rect.max())};
}

Rect RectTransform::NodeRect(const GameObject& node, const Rect& parentRect) {
    if (node.GetComponent<Canvas>()) return Canvas::ScreenRect();
    if (const RectTransform* rect = node.GetComponent<RectTransform>()) return rect->RectIn(parentRect);
    return parentRect;
}

Rect RectTransform::ScreenRectOf(const GameObject* node) {
    if (!node) return Canvas::ScreenRect();
    return NodeRect(*node, ScreenRectOf(node->parent()));
}

}  // namespace engine
