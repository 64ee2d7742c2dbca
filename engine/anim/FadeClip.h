#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <string>

namespace engine {

// The clip of a screen fade, played by an animator: while the animator's integer `parameter` is
// `playingValue`, the image's alpha rises from 0 to 1 over `darkenSeconds`, stays dark for
// `holdSeconds` and falls back to 0 over `brightenSeconds`. On the frame the screen is fully dark
// the animator raises `middleEvent`, on the frame it is clear again `endEvent` (its
// onAnimationEvent). The clip starts again each time the parameter takes the value anew or the clip
// is shown again with it set. The animator's clock drives it.
class FadeClip : public Component {
public:
    Ref<Animator> animator;  // the one on this object when left empty at wake-up
    Ref<Image> image;        // the one on this object when left empty at wake-up
    std::string parameter = "State";
    int playingValue = 1;
    float darkenSeconds = 0.5f;
    float holdSeconds = 0.3f;
    float brightenSeconds = 0.5f;
    std::string middleEvent = "DuringFade";
    std::string endEvent = "Endfade";

    bool playing() const { return playing_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    bool playing_ = false;
    bool middleRaised_ = false;
    bool wanted_ = false;  // the parameter asked for the clip at the last update
    double elapsed_ = 0.0;
};

}  // namespace engine
