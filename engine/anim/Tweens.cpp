/*
 * Runs tweens held in reusable slots: Value takes a slot and lists it in running_, Advance steps
 * the listed ones, and ReleaseEnded returns ended slots to free_. A tween ends by clearing its
 * live flag, and its slot and callbacks stay in place until the pass is over. Step reports the
 * value first, then the moments, then completion, and checks live after each callback because that
 * callback may have killed the tween. Step also holds a reference across callbacks that can call
 * Value, so tweens_ must not move its elements as it grows.
 */
#include "engine/anim/Tweens.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr uint32_t kInitialSlots = 64;
}  // namespace

Tweens::Tweens() : tweens_(kInitialSlots) {
    running_.reserve(kInitialSlots);
    free_.reserve(kInitialSlots);
    // Slot 0 is handed out first.
    for (uint32_t slot = kInitialSlots; slot > 0; --slot) free_.push_back(slot - 1);
}

TweenBuilder Tweens::Value(Component& owner, float from, float to, float duration) {
    TB_CHECK(duration >= 0.0f, "a tween's duration must not be negative");
    uint32_t slot = 0;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
        // A slot is in either running_ or free_, so with this room neither list has to reallocate
        // when a slot changes over.
        running_.reserve(tweens_.size());
        free_.reserve(tweens_.size());
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    running_.push_back(slot);
    Tween& tween = tweens_[slot];
    tween.owner = Ref<Component>(owner);
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    tween.delay = 0.0f;
    tween.loops = 1;
    tween.easing = Easing::Linear;
    tween.mode = TimeMode::Scaled;
    tween.loopType = LoopType::Restart;
    tween.live = true;
    tween.begun = false;
    tween.elapsed = 0.0;
    tween.cyclesDone = 0;
    // The callbacks and moments need no reset here, as ReleaseEnded has already cleared them.
    tween.nextMoment = 0;
    return TweenBuilder(*this, TweenHandle{slot, tween.generation});
}

// Only marks the tween, so a callback may kill its own tween without destroying the function that
// is running. A stale handle does nothing.
void Tweens::Kill(TweenHandle handle) {
    if (Tween* tween = Find(handle)) tween->live = false;
}

void Tweens::KillAll(const Component& owner) {
    for (uint32_t slot : running_) {
        Tween& tween = tweens_[slot];
        if (tween.live && tween.owner.Get() == &owner) tween.live = false;
    }
}

bool Tweens::IsRunning(TweenHandle handle) const {
    return Find(handle) != nullptr;
}

size_t Tweens::RunningCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [this](uint32_t slot) { return tweens_[slot].live; }));
}

void Tweens::Advance(float scaledDeltaSeconds, float realDeltaSeconds) {
    // Tweens made by the callbacks of this pass sit past `count` and begin at the next pass.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index each time, because a callback may append to running_.
        Tween& tween = tweens_[running_[i]];
        if (tween.live) Step(tween, tween.mode == TimeMode::Scaled ? scaledDeltaSeconds : realDeltaSeconds);
    }
    // Ended slots are reused only now that no callback of theirs can be running.
    ReleaseEnded();
}

Tweens::Tween* Tweens::Find(TweenHandle handle) {
    return const_cast<Tween*>(std::as_const(*this).Find(handle));
}

const Tweens::Tween* Tweens::Find(TweenHandle handle) const {
    if (handle.slot >= tweens_.size()) return nullptr;
    const Tween& tween = tweens_[handle.slot];
    // A handle from generation 0 stops matching once its slot is released and moves to generation
    // 1, even when a new tween lives there.
    return tween.live && tween.generation == handle.generation ? &tween : nullptr;
}

// Refusing a begun tween also keeps a callback from replacing itself or shifting the moments
// FireMoments is walking through.
Tweens::Tween& Tweens::Configurable(TweenHandle handle) {
    Tween* tween = Find(handle);
    TB_CHECK(tween != nullptr, "a tween is set up while it still runs");
    TB_CHECK(!tween->begun, "a tween is set up before it begins, right after Value()");
    return *tween;
}

void Tweens::Step(Tween& tween, float deltaSeconds) {
    const Component* owner = tween.owner.Get();
    // An inactive owner ends the tween for good; it does not pause it.
    if (!owner || !owner->gameObject().ActiveInHierarchy()) {
        tween.live = false;
        return;
    }
    // The first pass only reports the start, so a tween's clock runs from the frame it was made in.
    if (tween.begun) tween.elapsed += deltaSeconds;
    tween.begun = true;
    const double position = tween.elapsed - tween.delay;
    if (position < 0.0) return;
    const double total = static_cast<double>(tween.duration) * tween.loops;
    // Looping forever makes total negative or zero, so loops is tested first. Three loops of 0.5 s
    // after a delay of 0.2 s finish at 1.7 s elapsed.
    const bool finished = tween.loops > 0 && position >= total;
    if (tween.onUpdate) {
        tween.onUpdate(Sample(tween, position, finished));
        if (!tween.live) return;
    }
    FireMoments(tween, position, finished);
    if (!tween.live || !finished) return;
    // Cleared before the callback, so the handle already names nothing while onComplete runs.
    tween.live = false;
    if (tween.onComplete) tween.onComplete();
}

void Tweens::FireMoments(Tween& tween, double position, bool finished) {
    // One pass may cross several cycles; each of them has its moments, in order.
    while (true) {
        // With a duration of 1, a jump from the start to position 2.3 fires all moments of two
        // cycles, then those up to 0.3 of the third.
        const double into = position - static_cast<double>(tween.duration) * tween.cyclesDone;
        const bool cycleEnded = finished || into >= tween.duration;
        const float fraction = cycleEnded ? 1.0f : static_cast<float>(into / tween.duration);
        while (tween.nextMoment < tween.moments.size() &&
               tween.moments[tween.nextMoment].fraction <= fraction) {
            tween.moments[tween.nextMoment++].callback();
            if (!tween.live) return;
        }
        const bool lastCycle = tween.loops > 0 && tween.cyclesDone + 1 >= tween.loops;
        if (!cycleEnded || lastCycle) return;
        ++tween.cyclesDone;
        tween.nextMoment = 0;
    }
}

float Tweens::Sample(const Tween& tween, double position, bool finished) {
    const int lastCycle = tween.loops > 0 ? tween.loops - 1 : INT32_MAX;
    int cycle = lastCycle;
    float progress = 1.0f;
    // Step reports a tween of no duration only as finished, so the divisions below never see zero.
    if (!finished) {
        const double duration = tween.duration;
        // The limit is applied before the cast, so a very long run cannot overflow int.
        cycle = static_cast<int>(std::min(std::floor(position / duration), static_cast<double>(lastCycle)));
        progress = static_cast<float>(std::clamp((position - duration * cycle) / duration, 0.0, 1.0));
    }
    // Mirrored before easing, so the way back retraces the same curve. Two cycles from 0 to 1
    // therefore finish at 0.
    if (tween.loopType == LoopType::PingPong && cycle % 2 == 1) progress = 1.0f - progress;
    return std::lerp(tween.from, tween.to, Ease(tween.easing, progress));
}

void Tweens::ReleaseEnded() {
    size_t kept = 0;
    for (uint32_t slot : running_) {
        Tween& tween = tweens_[slot];
        if (tween.live) {
            // Compacts the list in place and keeps its order; kept never gets ahead of the entry
            // being read.
            running_[kept++] = slot;
            continue;
        }
        tween.owner = nullptr;
        tween.onUpdate = nullptr;
        tween.onComplete = nullptr;
        tween.moments.clear();
        // Makes every handle to the ended tween stale before the slot can be handed out again.
        ++tween.generation;
        free_.push_back(slot);
    }
    running_.resize(kept);
}

}  // namespace engine
