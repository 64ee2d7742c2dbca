/*
 * Places the rect each frame purely from the Animator's state and the time spent in it, so no
 * slide progress is kept here.
 */
#include "game/menu/TraySlide.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace trailbus {

void TraySlide::Update() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!animator || !rect) return;
    const std::string& state = animator->currentState();
    if (state != openState && state != closeState) return;
    const bool opening = state == openState;
    // A `seconds` of 0 or less jumps straight to the end place, which also avoids the division.
    const float along =
        seconds > 0.0f ? std::clamp(static_cast<float>(animator->stateTime()) / seconds, 0.0f, 1.0f) : 1.0f;
    // Half way through the time, 0.5 * (2 - 0.5) = 0.75 of the distance is covered.
    const float eased = along * (2.0f - along);  // quick at first, settling at the end
    rect->anchoredPosition = opening ? glm::mix(closedPosition, openPosition, eased)
                                     : glm::mix(openPosition, closedPosition, eased);
}

}  // namespace trailbus
