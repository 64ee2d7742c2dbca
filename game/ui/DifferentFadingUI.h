#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

#include <functional>

namespace trailbus {

// A screen fader that runs its own fade on an image each time it is shown: after `fadeStartDelay`
// the image darkens to full, stays `fadeOutDelay`, then clears. Its alpha moves by `valueTime` each
// frame, taken from the length of the frame in which the fader was shown, so a slower machine fades
// in the same number of frames.
class DifferentFadingUI : public engine::Component {
public:
    engine::Ref<engine::Image> img;  // the one on this object when left empty
    bool reduceOverTime = true;      // take valueTime from the frame's length; without it the set value
    float fadeSpeed = 1.0f;          // full alpha per second of that frame length
    float fadeOutDelay = 0.5f;       // scaled seconds the screen stays dark
    float fadeStartDelay = 1.0f;     // scaled seconds before it starts to darken
    engine::SceneEvent<> OnStartFade;
    engine::SceneEvent<> OnDuringFade;  // the screen is dark
    engine::SceneEvent<> OnEndFade;
    float valueTime = 0.0f;  // alpha change per frame
    engine::RoutineHandle routine;

    void Awake() override;
    // Starts the fade afresh, stopping one that runs.
    void OnEnable() override;

    // Replaces every listener of the dark moment with `listener`.
    void DuringListener(std::function<void()> listener);
    // Replaces every listener of the end with `listener`; the fader hides itself as soon as it has run.
    void EndListener(std::function<void()> listener);

private:
    engine::Routine Fade();
    void SetAlpha(float alpha);
};

}  // namespace trailbus
