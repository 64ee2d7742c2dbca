/*
 * Writes settings straight into the tween that its handle names, and returns itself so that calls
 * can be chained. Each setter looks the tween up through Configurable, which refuses one that has
 * ended or had its first pass. Setting a callback again replaces the earlier one, while At adds to
 * a list.
 */
#include "engine/anim/TweenBuilder.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

TweenBuilder& TweenBuilder::Ease(Easing easing) {
    tweens_.Configurable(handle_).easing = easing;
    return *this;
}

TweenBuilder& TweenBuilder::UpdateMode(TimeMode mode) {
    tweens_.Configurable(handle_).mode = mode;
    return *this;
}

TweenBuilder& TweenBuilder::Delay(float seconds) {
    TB_CHECK(seconds >= 0.0f, "a tween's delay must not be negative");
    tweens_.Configurable(handle_).delay = seconds;
    return *this;
}

TweenBuilder& TweenBuilder::Loops(int count, LoopType type) {
    Tweens::Tween& tween = tweens_.Configurable(handle_);
    TB_CHECK(count == -1 || count >= 1, "a tween loops -1 (forever) or a positive number of times");
    // With no duration every cycle has ended at once, so FireMoments would never leave its loop.
    TB_CHECK(count > 0 || tween.duration > 0.0f, "a tween of no duration cannot loop forever");
    tween.loops = count;
    tween.loopType = type;
    return *this;
}

TweenBuilder& TweenBuilder::OnUpdate(std::function<void(float)> callback) {
    tweens_.Configurable(handle_).onUpdate = std::move(callback);
    return *this;
}

TweenBuilder& TweenBuilder::At(float fraction, std::function<void()> callback) {
    TB_CHECK(fraction >= 0.0f && fraction <= 1.0f, "a tween's moment is a fraction from 0 to 1");
    auto& moments = tweens_.Configurable(handle_).moments;
    // FireMoments relies on this list being sorted. upper_bound puts a new moment after its
    // equals: adding 0.5 to 0.2, 0.5, 0.8 places it third.
    auto after = std::upper_bound(moments.begin(), moments.end(), fraction,
                                  [](float value, const Tweens::Moment& m) { return value < m.fraction; });
    moments.insert(after, Tweens::Moment{fraction, std::move(callback)});
    return *this;
}

TweenBuilder& TweenBuilder::OnComplete(std::function<void()> callback) {
    tweens_.Configurable(handle_).onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
