/*
 * Stores typed parameters by name and runs the clock of the current state. Setters go through
 * Writable, which creates a missing parameter, and getters through Readable, which does not; both
 * check the kind. Play and PlayFor reset the state's time, and Update adds the time passed since
 * the last SyncClocks and raises a scheduled event once it is due. Whatever changes stateTime_
 * must also sync the clocks, or the same stretch of time is counted twice.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

void Animator::CheckKind(std::string_view name, Kind actual, Kind wanted) {
    // Indexed by the value of Kind, so the order here must match that enum.
    constexpr const char* kNames[] = {"an integer", "a float", "a bool", "a trigger"};
    TB_CHECK(actual == wanted,
             fmt::format("animator parameter '{}' is {}, not {}", name, kNames[static_cast<int>(actual)],
                         kNames[static_cast<int>(wanted)]));
}

Animator::Parameter& Animator::Writable(std::string_view name, Kind kind) {
    auto found = parameters_.find(name);
    // The first write fixes the kind, and ResetTrigger and ConsumeTrigger count as writes: either
    // one on an unknown name creates a trigger that is not set.
    if (found == parameters_.end()) found = parameters_.emplace(std::string(name), Parameter{kind}).first;
    CheckKind(name, found->second.kind, kind);
    return found->second;
}

const Animator::Parameter* Animator::Readable(std::string_view name, Kind kind) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) return nullptr;
    CheckKind(name, found->second.kind, kind);
    return &found->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    Writable(name, Kind::Integer).integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = Readable(name, Kind::Integer);
    return parameter ? parameter->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Writable(name, Kind::Float).number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Readable(name, Kind::Float);
    return parameter ? parameter->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    Writable(name, Kind::Bool).flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Readable(name, Kind::Bool);
    return parameter && parameter->flag;
}

void Animator::SetTrigger(std::string_view name) {
    Writable(name, Kind::Trigger).flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Writable(name, Kind::Trigger).flag = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* parameter = Readable(name, Kind::Trigger);
    return parameter && parameter->flag;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter& parameter = Writable(name, Kind::Trigger);
    return std::exchange(parameter.flag, false);
}

void Animator::Play(std::string_view stateName) {
    currentState_.assign(stateName);
    stateTime_ = 0.0;
    eventPending_ = false;
    SyncClocks();
}

// Play has to run before the event fields are set, because it clears eventPending_.
void Animator::PlayFor(std::string_view stateName, float seconds, std::string eventName) {
    TB_CHECK(seconds >= 0.0f, "an animation event is due after a number of seconds that is not negative");
    TB_CHECK(!eventName.empty(), "an animation event needs a name");
    Play(stateName);
    eventPending_ = true;
    eventAt_ = seconds;
    pendingEvent_ = std::move(eventName);
}

void Animator::OnEnable() {
    // A state started before the animator first woke keeps the time since Play; one that was
    // disabled does not count the time it stood still.
    if (!clocksSynced_) SyncClocks();
}

// Marks the recorded clocks as stale, so that OnEnable starts again from the present. A Play made
// while disabled syncs them itself.
void Animator::OnDisable() {
    clocksSynced_ = false;
}

void Animator::Update() {
    const Time& time = world().time();
    const double elapsed =
        updateMode == TimeMode::Scaled ? time.time() - lastScaledTime_ : time.unscaledTime() - lastRealTime_;
    // With speed 2, half a second on the chosen clock adds one second of state time.
    stateTime_ += elapsed * speed;
    SyncClocks();
    if (!eventPending_ || stateTime_ < eventAt_) return;
    // The flag is cleared and the name moved out before the call, so a handler may use PlayFor to
    // schedule the next event without it being lost.
    eventPending_ = false;
    const std::string event = std::move(pendingEvent_);
    onAnimationEvent.Invoke(event);
}

// Both clocks are recorded whichever one is in use, so changing updateMode between updates causes
// no jump in state time.
void Animator::SyncClocks() {
    const Time& time = world().time();
    lastScaledTime_ = time.time();
    lastRealTime_ = time.unscaledTime();
    clocksSynced_ = true;
}

}  // namespace engine
