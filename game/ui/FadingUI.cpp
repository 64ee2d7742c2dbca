/*
 * Runs a fade by setting an animator integer and relaying the animation's named events to
 * listeners. Enabling the object starts the fade, "DuringFade" marks its middle, and "Endfade"
 * notifies listeners and then resets it. The HUD's Fade flag is raised at the start and cleared at
 * the end or on disable.
 */
#include "game/ui/FadingUI.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

void FadingUI::Awake() {
    if (!anim) anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) return;
    anim->onAnimationEvent.AddListener(
        [this](const std::string& event) {
            if (event == "DuringFade") DuringFade();
            if (event == "Endfade") Endfade();
        },
        "FadingUI");
}

void FadingUI::OnEnable() {
    StartFade();
}

void FadingUI::OnDisable() {
    // A fader disabled midway gets no end event, so the flag is cleared here too; otherwise the
    // driving controls would stay hidden.
    SetFading(false);
}

void FadingUI::StartFade() {
    SetFading(true);
    if (anim) anim->SetInteger(state, 1);
    OnStartFade.Invoke();
}

void FadingUI::DuringFade() {
    OnDuringFade.Invoke();
}

void FadingUI::Endfade() {
    // End listeners run before the reset, while the fader has not yet been hidden.
    OnEndFade.Invoke();
    EndListenerFade();
}

void FadingUI::StartListener(std::function<void()> listener) {
    OnStartFade.RemoveAllListeners();
    OnStartFade.AddListener(std::move(listener));
}

void FadingUI::DuringListener(std::function<void()> listener) {
    OnDuringFade.RemoveAllListeners();
    OnDuringFade.AddListener(std::move(listener));
}

void FadingUI::EndListener(std::function<void()> listener) {
    OnEndFade.RemoveAllListeners();
    OnEndFade.AddListener(std::move(listener));
}

void FadingUI::EndListenerFade() {
    if (anim) anim->SetInteger(state, 0);
    SetFading(false);
    if (doDisable) gameObject().SetActive(false);
}

void FadingUI::SetFading(bool fading) {
    if (UIManagerObject* ui = UIManagerObject::instance) ui->layers.SetStagedScene(StagedScene::Fade, fading);
}

}  // namespace trailbus
