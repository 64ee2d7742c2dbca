/*
 * Keeps a button's held and selected flags and its highlight object in step: every change to
 * either flag ends in ShowHighlight.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::Press() {
    if (!Usable()) return false;
    onClick.Invoke();
    return true;
}

bool Button::PointerDown() {
    if (!Usable() || pressed_) return false;
    pressed_ = true;
    ShowHighlight();
    onPointerDown.Invoke();
    return true;
}

void Button::PointerUp() {
    if (!pressed_) return;
    // Cleared before the listeners run, so one that calls back in here cannot raise onPointerUp
    // twice.
    pressed_ = false;
    ShowHighlight();
    onPointerUp.Invoke();
}

void Button::SetSelected(bool selected) {
    selected_ = selected;
    ShowHighlight();
}

void Button::Awake() {
    ShowHighlight();
}

void Button::OnDisable() {
    // Cleared first, so ShowHighlight inside PointerUp already finds both flags false.
    selected_ = false;
    if (pressed_) {
        PointerUp();
    } else {
        ShowHighlight();
    }
}

void Button::ShowHighlight() {
    if (GameObject* shown = highlight.Get();
        shown && !shown->IsDestroyed() && shown->ActiveSelf() != (pressed_ || selected_))
        shown->SetActive(pressed_ || selected_);
}

}  // namespace engine
