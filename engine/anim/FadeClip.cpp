/*
 * Turns a change of an animator parameter into a timed run of alpha values and two events. Update
 * first looks for the parameter newly taking the playing value, then advances elapsed_ and picks
 * the phase from it. Once started, a clip runs to its end even if the parameter changes, unless
 * the component is disabled.
 */
#include "engine/anim/FadeClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void FadeClip::Awake() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!image) image = gameObject().GetComponent<Image>();
}

// Forgetting wanted_ makes a parameter that is still set count as new when the clip is enabled
// again.
void FadeClip::OnDisable() {
    playing_ = false;
    wanted_ = false;
}

void FadeClip::Update() {
    Animator* clock = animator.Get();
    if (!clock) return;
    const bool wanted = clock->GetInteger(parameter) == playingValue;
    if (wanted && !wanted_) {
        playing_ = true;
        middleRaised_ = false;
        elapsed_ = 0.0;
        SetAlpha(0.0f);
        wanted_ = true;
        return;  // the clip's clock runs from this frame on
    }
    wanted_ = wanted;
    if (!playing_) return;

    const Time& time = world().time();
    const float frame = clock->updateMode == TimeMode::Scaled ? time.deltaTime() : time.unscaledDeltaTime();
    elapsed_ += static_cast<double>(frame * clock->speed);
    const double darkUntil = darkenSeconds + holdSeconds;
    const double total = darkUntil + brightenSeconds;
    // A phase of zero seconds fails its comparison, so the division is never by zero.
    if (elapsed_ < darkenSeconds) {
        SetAlpha(static_cast<float>(elapsed_ / darkenSeconds));
        return;
    }
    // Comes before the later phases so that a long frame cannot skip the dark moment: with the
    // default times, a jump to 2.0 s still raises middleEvent first and ends the clip on the next
    // update.
    if (!middleRaised_) {
        middleRaised_ = true;
        SetAlpha(1.0f);
        clock->onAnimationEvent.Invoke(middleEvent);
        return;
    }
    if (elapsed_ < darkUntil) return;
    if (elapsed_ < total) {
        SetAlpha(1.0f - static_cast<float>((elapsed_ - darkUntil) / brightenSeconds));
        return;
    }
    playing_ = false;
    SetAlpha(0.0f);
    clock->onAnimationEvent.Invoke(endEvent);
}

void FadeClip::SetAlpha(float alpha) {
    if (Image* shown = image.Get()) shown->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
