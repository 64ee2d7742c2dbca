/*
 * Connects a component to its world: calls go through owner_ to the object and on to the
 * lifecycle, the delayed calls or the routine scheduler, which do the work. owner_ is still null
 * in the component's constructor, so none of this can be used there.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform;
}

World& Component::world() const {
    return owner_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ is stored first because the lifecycle compares it with activeAndEnabled_ to choose
    // OnEnable or OnDisable. A component not yet woken just keeps the flag, which Wake reads
    // later.
    world().lifecycle_.ComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view name, float seconds, std::function<void()> operation) {
    if (destroyPending_) return;
    World& w = world();
    w.delayedCalls().Schedule(*this, name, w.time().time() + seconds, std::move(operation));
}

void Component::CancelInvoke(std::string_view name) {
    world().delayedCalls().Cancel(*this, name);
}

void Component::CancelInvoke() {
    world().delayedCalls().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return world().delayedCalls().IsPending(*this, name);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    world().routines().StopAll(*this);
}

}  // namespace engine
