/*
 * Runs a whole fade as one coroutine, started by OnEnable, which raises the start, dark and end
 * events in turn. Callers hook in through DuringListener and EndListener.
 */
#include "game/ui/DifferentFadingUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace trailbus {

void DifferentFadingUI::Awake() {
    if (!img) img = gameObject().GetComponent<engine::Image>();
}

void DifferentFadingUI::OnEnable() {
    if (reduceOverTime) valueTime = world().time().deltaTime() * fadeSpeed;
    // Two fades running together would both write the image's alpha.
    StopCoroutine(routine);
    routine = StartCoroutine(Fade());
}

engine::Routine DifferentFadingUI::Fade() {
    co_await engine::WaitForSeconds(fadeStartDelay);
    OnStartFade.Invoke();
    float alpha = 0.0f;
    SetAlpha(alpha);
    // With valueTime 0.25 alpha runs 0.25, 0.5, 0.75, 1 and then 1.25, because 1 still passes the
    // test; SetAlpha clamps the overshoot.
    while (alpha <= 1.0f) {
        alpha += valueTime;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    SetAlpha(1.0f);
    co_await engine::WaitForSeconds(fadeOutDelay);
    OnDuringFade.Invoke();
    alpha = 1.0f;
    while (alpha >= 0.0f) {
        alpha -= valueTime;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    SetAlpha(0.0f);
    OnEndFade.Invoke();
}

void DifferentFadingUI::DuringListener(std::function<void()> listener) {
    OnDuringFade.RemoveAllListeners();
    OnDuringFade.AddListener(std::move(listener));
}

void DifferentFadingUI::EndListener(std::function<void()> listener) {
    OnEndFade.RemoveAllListeners();
    OnEndFade.AddListener(std::move(listener));
    // Added second, after the caller's listener, to hide the fader.
    OnEndFade.AddListener([this] { gameObject().SetActive(false); });
}

void DifferentFadingUI::SetAlpha(float alpha) {
    if (img) img->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace trailbus
