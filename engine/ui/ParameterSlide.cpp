/*
 * Moves openness_ towards 0 or 1 as the animator's parameter says, and Apply turns it into a
 * position between the two places.
 */
#include "engine/ui/ParameterSlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void ParameterSlide::Awake() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
}

void ParameterSlide::Start() {
    // Starts at the end the parameter already names, so nothing slides at start-up.
    openness_ = animator && animator->GetBool(parameter) ? 1.0f : 0.0f;
    Apply();
}

void ParameterSlide::LateUpdate() {
    if (!animator) return;
    const Time& time = world().time();
    const float frame =
        animator->updateMode == TimeMode::Scaled ? time.deltaTime() : time.unscaledDeltaTime();
    // With 0.3 seconds to move, a 0.03 second frame at speed 1 steps 0.1; zero seconds jumps there
    // at once.
    const float step = secondsToMove > 0.0f ? frame * animator->speed / secondsToMove : 1.0f;
    const float goal = animator->GetBool(parameter) ? 1.0f : 0.0f;
    openness_ = goal > openness_ ? std::min(goal, openness_ + step) : std::max(goal, openness_ - step);
    Apply();
}

void ParameterSlide::Apply() {
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        rect->anchoredPosition = glm::mix(closedPosition, openPosition, openness_);
}

}  // namespace engine
