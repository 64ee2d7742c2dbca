/*
 * Moves the bar by one frame's share and then tells the listeners, or does neither when a needed
 * part is missing.
 */
#include "game/menu/LoaderFillAnimation.h"

#include "engine/core/World.h"

namespace trailbus {

void LoaderFillAnimation::Update() {
    engine::Animator* bar = animator.Get();
    if (!bar || !bar->IsActiveAndEnabled() || !fill || clipSeconds <= 0.0f) return;
    const float speed = bar->speed * bar->GetFloat(kSpeedMultiplier);
    // At speed 1 and 1.4 seconds, a frame of 0.07 seconds adds 0.05.
    fill->SetFillAmount(fill->fillAmount() + world().time().deltaTime() * speed / clipSeconds);
    stepped.Invoke();
}

}  // namespace trailbus
