#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace trailbus {

// Lets scene events switch a person's animation through one animator parameter.
class AnimationManager : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the one on this object when left empty
    std::string variable = "walk";

    void Awake() override;
    void SetState(bool value);
    void SetState(int value);
};

}  // namespace trailbus
