#pragma once

#include "engine/anim/Easing.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/TimeMode.h"
#include "engine/anim/TweenHandle.h"

#include <functional>

namespace engine {

class Tweens;

// Sets up a tween right after Tweens::Value made it, before it ends; converts to its handle:
//     TweenHandle fade = tweens.Value(*this, 1.0f, 0.0f, 0.5f).Ease(Easing::OutQuad).OnUpdate(...);
class TweenBuilder {
public:
    TweenBuilder(Tweens& tweens, TweenHandle handle) : tweens_(tweens), handle_(handle) {}

    TweenBuilder& Ease(Easing easing);
    TweenBuilder& UpdateMode(TimeMode mode);
    // Seconds of the tween's clock before its first update; nothing is reported meanwhile.
    TweenBuilder& Delay(float seconds);
    // `count` cycles in all, or forever when `count` is -1.
    TweenBuilder& Loops(int count, LoopType type = LoopType::Restart);
    // Called at each tween pass with the current value, before the moments reached in that pass.
    TweenBuilder& OnUpdate(std::function<void(float value)> callback);
    // Called once per cycle when `fraction` (0 to 1) of the cycle has run. Moments reached in the
    // same pass fire by fraction, equal fractions in the order they were added.
    TweenBuilder& At(float fraction, std::function<void()> callback);
    // Called once after the last cycle; not when the tween is killed or dies with its owner.
    TweenBuilder& OnComplete(std::function<void()> callback);

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    Tweens& tweens_;
    TweenHandle handle_;
};

}  // namespace engine
