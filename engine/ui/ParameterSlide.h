#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

// Slides its object's RectTransform between a closed and an open place as a bool parameter of an
// animator says: a drawer that opens and closes. The slide runs at a steady pace on the animator's
// clock.
class ParameterSlide : public Component {
public:
    Ref<Animator> animator;  // the one on this object when left empty at wake-up
    std::string parameter = "Open";
    glm::vec2 closedPosition{0.0f};  // anchoredPosition, reference pixels
    glm::vec2 openPosition{0.0f};
    float secondsToMove = 0.3f;

    // 0 closed, 1 open.
    float openness() const { return openness_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    float openness_ = 0.0f;
};

}  // namespace engine
