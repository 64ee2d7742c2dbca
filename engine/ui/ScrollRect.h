#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

// A viewport (this object's RectTransform) that shows part of a larger content rectangle and
// clips everything below it. Scrolling moves the content's anchoredPosition.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = true;  // the content may move sideways
    bool vertical = true;    // the content may move up and down

    // Per axis, 0 when the content's left/top edge lines up with the viewport's and 1 when its
    // right/bottom edge does; 0 on an axis where the content is no larger than the viewport.
    glm::vec2 normalizedPosition() const;
    // Clamped to 0..1; axes that may not move keep their place.
    void SetNormalizedPosition(glm::vec2 position);
};

}  // namespace engine
