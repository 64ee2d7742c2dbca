#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <functional>
#include <string>

namespace trailbus {

// A screen fader played by its animator: showing it starts the fade, whose animation calls back at
// its middle, when the screen is dark, and at its end. Things that must change unseen (a bus moved
// onto a tow, a cutscene's set swapped) listen to the middle.
class FadingUI : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the one on this object when left empty
    bool doDisable = true;               // the fader hides itself once its fade has ended
    engine::SceneEvent<> OnStartFade;
    engine::SceneEvent<> OnDuringFade;
    engine::SceneEvent<> OnEndFade;
    std::string state = "State";  // the animator integer that plays the fade while it is 1

    void Awake() override;
    // Becoming active starts the fade.
    void OnEnable() override;
    void OnDisable() override;

    void StartFade();
    // The animation's middle and end events.
    void DuringFade();
    void Endfade();
    // Each replaces every listener of its event with `listener`.
    void StartListener(std::function<void()> listener);
    void DuringListener(std::function<void()> listener);
    void EndListener(std::function<void()> listener);
    // The fade is over: the animator integer back to 0 and, with doDisable, the fader hidden.
    void EndListenerFade();

private:
    // A fade is a staged scene for the HUD: the driving controls are off while it plays.
    static void SetFading(bool fading);
};

}  // namespace trailbus
