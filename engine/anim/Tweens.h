#pragma once

#include "engine/anim/Easing.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/TimeMode.h"
#include "engine/anim/TweenBuilder.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Component;

// The running tweens of one world, advanced once per frame after the delayed calls. Storage is
// reused, so running tweens allocate nothing per frame. Starting, killing or completing tweens from
// inside a tween callback is safe: a tween started there takes part from the next frame on.
class Tweens {
public:
    Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A float from `from` to `to` over `duration` seconds. It begins at the next tween pass, which
    // reports `from`; its clock runs from there. It dies, without completing, once `owner` is
    // destroyed or the owner's object is no longer active.
    TweenBuilder Value(Component& owner, float from, float to, float duration);

    // The tween stops at once, without OnComplete. A handle of a tween that already ended is ignored.
    void Kill(TweenHandle handle);
    void KillAll(const Component& owner);
    bool IsRunning(TweenHandle handle) const;
    size_t RunningCount() const;

    // Called by the world once per frame, after the delayed calls.
    void Advance(float scaledDeltaSeconds, float realDeltaSeconds);

private:
    friend class TweenBuilder;

    struct Moment {
        float fraction;
        std::function<void()> callback;
    };
    struct Tween {
        Ref<Component> owner;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        std::vector<Moment> moments;  // by fraction; cleared but not freed when the slot is reused
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1;
        Easing easing = Easing::Linear;
        TimeMode mode = TimeMode::Scaled;
        LoopType loopType = LoopType::Restart;
        bool live = false;
        bool begun = false;
        double elapsed = 0.0;  // seconds of the tween's clock since it began, delay included
        int cyclesDone = 0;
        size_t nextMoment = 0;
        uint32_t generation = 0;
    };

    Tween* Find(TweenHandle handle);
    const Tween* Find(TweenHandle handle) const;
    Tween& Configurable(TweenHandle handle);
    void Step(Tween& tween, float deltaSeconds);
    // `position` is seconds since the delay ended; `finished` once the last cycle is over.
    void FireMoments(Tween& tween, double position, bool finished);
    static float Sample(const Tween& tween, double position, bool finished);
    void ReleaseEnded();

    std::deque<Tween> tweens_;       // a deque, so a callback running in a slot survives new slots
    std::vector<uint32_t> running_;  // slots in the order their tweens were made
    std::vector<uint32_t> free_;
    bool advancing_ = false;
};

}  // namespace engine
