/*
 * Awake hooks three button events, each leading to Disable or to a delayed EnableAgain. isCooldown
 * and the button's interactable flag change together in those two methods.
 */
#include "game/vehicle/AttackDelay.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

void AttackDelay::Awake() {
    button_ = gameObject().GetComponent<engine::Button>();
    if (!button_) return;
    // The listeners hold a Ref and check it at each call instead of using a bare this pointer.
    const engine::Ref<AttackDelay> self(this);
    // Ahead of the button's own listeners would be better still, but a press that is refused never
    // reaches any of them: the cooldown makes the button non-interactable.
    clickListener_ = button_->onClick.AddListener([self] {
        if (AttackDelay* live = self.Get()) live->OnClick();
    });
    downListener_ = button_->onPointerDown.AddListener([self] {
        if (AttackDelay* live = self.Get()) live->OnPointerDown();
    });
    upListener_ = button_->onPointerUp.AddListener([self] {
        if (AttackDelay* live = self.Get()) live->OnPointerUp();
    });
}

void AttackDelay::Start() {
    // Deactivates the whole object on level 1, not just the button.
    gameObject().SetActive(PrefsManager::GetCurrentLevel() != 1);
}

void AttackDelay::OnDestroy() {
    if (!button_) return;
    button_->onClick.RemoveListener(clickListener_);
    button_->onPointerDown.RemoveListener(downListener_);
    button_->onPointerUp.RemoveListener(upListener_);
}

void AttackDelay::OnClick() {
    // A click that follows OnPointerDown finds the flag set and returns, leaving OnPointerUp to
    // schedule the re-enabling.
    if (isCooldown) return;
    Disable();
    Invoke("EnableAgain", kCooldownSeconds, [this] { EnableAgain(); });
}

void AttackDelay::OnPointerDown() {
    Disable();
}

void AttackDelay::OnPointerUp() {
    Invoke("EnableAgain", kCooldownSeconds, [this] { EnableAgain(); });
}

void AttackDelay::Disable() {
    isCooldown = true;
    if (button_) button_->interactable = false;
}

void AttackDelay::EnableAgain() {
    isCooldown = false;
    if (button_) button_->interactable = true;
}

}  // namespace trailbus
