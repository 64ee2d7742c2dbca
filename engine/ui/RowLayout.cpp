/*
 * Arranges children in two passes: the first counts those that take part, the second places them.
 * Both passes must apply the same test, or the row would be off centre.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RowLayout::Arrange() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    int count = 0;
    for (const GameObject* child : gameObject().children()) {
        if (child->ActiveSelf() && child->GetComponent<RectTransform>()) ++count;
    }
    if (count == 0) return;

    const float gaps = spacing * static_cast<float>(count - 1);
    const float room = (own->ScreenRect().size.x - gaps) / static_cast<float>(count);
    const float width = std::max(0.0f, std::min(childWidth, room));
    // Centre of the first child. In a node 340 wide, three children with spacing 20 get width 100
    // and sit at -120, 0 and 120.
    float x = -(width * static_cast<float>(count) + gaps) * 0.5f + width * 0.5f;
    for (GameObject* child : gameObject().children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || !rect) continue;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {x, 0.0f};
        rect->sizeDelta.x = width;
        x += width + spacing;
    }
}

}  // namespace engine
