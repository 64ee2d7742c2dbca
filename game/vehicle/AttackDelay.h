#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"

namespace trailbus {

// A cooldown on an in-level button: after a click, or while the button is held, it takes no input,
// and it takes input again 1 s after the click or the release. The button is not offered on level 1.
class AttackDelay : public engine::Component {
public:
    static constexpr float kCooldownSeconds = 1.0f;  // scaled seconds

    bool isCooldown = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClick();
    void OnPointerDown();
    void OnPointerUp();

private:
    void Disable();
    void EnableAgain();

    engine::Ref<engine::Button> button_;
    engine::SceneEvent<>::ListenerId clickListener_ = 0;
    engine::SceneEvent<>::ListenerId downListener_ = 0;
    engine::SceneEvent<>::ListenerId upListener_ = 0;
};

}  // namespace trailbus
