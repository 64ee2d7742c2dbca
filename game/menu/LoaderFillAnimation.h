#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

namespace trailbus {

// The splash bar's fill animation: while its Animator is enabled it fills `fill` from empty to full
// over `clipSeconds` at speed 1, played at the animator's speed times its "speedMultiplier" float
// (the scene sets it, 1 for the authored speed). Each step raises `stepped` after the fill moved.
class LoaderFillAnimation : public engine::Component {
public:
    static constexpr const char* kSpeedMultiplier = "speedMultiplier";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> fill;
    float clipSeconds = 1.4f;  // scaled seconds from empty to full at speed 1
    engine::SceneEvent<> stepped;

    void Update() override;
};

}  // namespace trailbus
