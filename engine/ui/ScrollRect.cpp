/*
 * Converts between the content's place and a 0 to 1 scroll position. Reading and writing both
 * measure the viewport and content on the reference screen and share ScrollRange, so they agree on
 * what 1 means. No scroll position is stored; it is derived from the rectangles each time.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

Rect ViewportOf(const ScrollRect& scroll) {
    const RectTransform* viewport = scroll.gameObject().GetComponent<RectTransform>();
    TB_CHECK(viewport, "a ScrollRect needs a RectTransform on its own object as its viewport");
    return viewport->ScreenRect();
}

// How far the content can move on each axis; 0 where it fits inside the viewport.
glm::vec2 ScrollRange(const Rect& viewport, const Rect& contentRect) {
    return glm::max(contentRect.size - viewport.size, glm::vec2(0.0f));
}

}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content) return glm::vec2(0.0f);
    const Rect viewport = ViewportOf(*this);
    const Rect contentRect = content->ScreenRect();
    const glm::vec2 range = ScrollRange(viewport, contentRect);
    glm::vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // A zero range would divide by zero, so such an axis stays at 0.
        if (range[axis] > 0.0f)
            position[axis] =
                std::clamp((viewport.position[axis] - contentRect.position[axis]) / range[axis], 0.0f, 1.0f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content) {
        world().log().Warningf("ScrollRect on '{}' has no content to scroll; assign its content",
                               gameObject().name);
        return;
    }
    const Rect viewport = ViewportOf(*this);
    const Rect contentRect = content->ScreenRect();
    const glm::vec2 range = ScrollRange(viewport, contentRect);
    const bool movable[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!movable[axis]) continue;
        // For a viewport at 100, a range of 300 and position 0.5, the content's edge belongs at
        // -50. With no range it lines up with the viewport's edge.
        const float wanted = viewport.position[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range[axis];
        // Adding to anchoredPosition shifts the rectangle by the same amount, so only the
        // difference is applied.
        content->anchoredPosition[axis] += wanted - contentRect.position[axis];
    }
}

}  // namespace engine
