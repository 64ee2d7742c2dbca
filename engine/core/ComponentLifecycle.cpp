/*
 * Takes components from creation to per-frame work. Register queues a new component, WakeCreated
 * enters it in the phase lists its type needs and wakes it if its object is active, RunStarts
 * starts it, and RunPhase calls it while it is started and activeAndEnabled_. That flag is changed
 * before OnEnable or OnDisable runs, so a nested change made by the callback does not repeat it.
 * Unregister leaves null entries, which the walks skip until they are cleared out.
 */
#include "engine/core/ComponentLifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void ComponentLifecycle::Register(Component& component) {
    component.waitingToWake_ = true;
    created_.push_back(&component);
}

void ComponentLifecycle::Unregister(Component& component) {
    for (int phase = 0; phase < 3; ++phase) {
        int32_t index = component.frameListIndex_[phase];
        if (index >= 0) {
            lists_[phase][index] = nullptr;
            component.frameListIndex_[phase] = -1;
            ++holes_[phase];
        }
    }
    // Entries are nulled, not erased, so that a walk by index keeps its place; erasing would shift
    // the next component into a position already passed, and it would be missed.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &component, static_cast<Component*>(nullptr));
    std::replace(created_.begin(), created_.end(), &component, static_cast<Component*>(nullptr));
    std::replace(wakeBatch_.begin(), wakeBatch_.end(), &component, static_cast<Component*>(nullptr));
    component.activeAndEnabled_ = false;
}

void ComponentLifecycle::WakeCreated() {
    // Components created while waking are woken in the same call, after the batch before them.
    while (!created_.empty()) {
        wakeBatch_.swap(created_);
        for (size_t i = 0; i < wakeBatch_.size(); ++i) {
            Component* component = wakeBatch_[i];
            if (!component) continue;
            component->waitingToWake_ = false;
            for (int phase = 0; phase < 3; ++phase) {
                if (component->frameCallbacks_ & (1u << phase)) {
                    // The position is kept so that Unregister can blank the entry without a
                    // search.
                    component->frameListIndex_[phase] = static_cast<int32_t>(lists_[phase].size());
                    lists_[phase].push_back(component);
                }
            }
            // On an inactive object the component stays unwoken but listed; ObjectActivated wakes
            // it later, now that waitingToWake_ is false.
            if (component->gameObject().ActiveInHierarchy()) Wake(*component);
        }
        wakeBatch_.clear();
    }
}

void ComponentLifecycle::Wake(Component& component) {
    // Set before Awake runs, so if Awake turns its own object off and on again, ObjectActivated
    // does not call Awake a second time.
    component.awoken_ = true;
    pendingStart_.push_back(&component);
    component.Awake();
    // Awake may have disabled the component, deactivated its object or already caused OnEnable
    // through SetEnabled, so the state is tested afresh.
    if (component.enabled_ && component.gameObject().ActiveInHierarchy() && !component.activeAndEnabled_ &&
        !component.destroyPending_) {
        component.activeAndEnabled_ = true;
        component.OnEnable();
    }
}

void ComponentLifecycle::RunStarts() {
    // The size is read on each pass because a Start that activates an object can append newly
    // woken components, which are then reached in this same call.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        if (!component || component->started_ || !component->activeAndEnabled_) continue;
        component->started_ = true;
        component->Start();
    }
    // A component that was disabled or inactive stays queued and is tried again on the next call.
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void ComponentLifecycle::RunPhase(Phase phase) {
    std::vector<Component*>& list = lists_[phase];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // A component enabled in the middle of a phase may not have started yet; it is passed over
        // until RunStarts has run.
        if (!component || !component->activeAndEnabled_ || !component->started_) continue;
        switch (phase) {
            case kFixedUpdatePhase:
                component->FixedUpdate();
                break;
            case kUpdatePhase:
                component->Update();
                break;
            case kLateUpdatePhase:
                component->LateUpdate();
                break;
        }
    }
}

void ComponentLifecycle::CloseHoles() {
    for (int phase = 0; phase < 3; ++phase) {
        if (holes_[phase] == 0) continue;
        std::vector<Component*>& list = lists_[phase];
        std::erase(list, nullptr);
        // Closing up moves entries: in [A, null, B], B goes from index 2 to 1. With the old index,
        // Unregister would blank the wrong entry or write past the end.
        for (size_t i = 0; i < list.size(); ++i) list[i]->frameListIndex_[phase] = static_cast<int32_t>(i);
        holes_[phase] = 0;
    }
}

void ComponentLifecycle::ObjectActivated(GameObject& object) {
    const size_t count = object.components().size();
    for (size_t i = 0; i < count && object.ActiveInHierarchy(); ++i) {
        Component& component = *object.components()[i];
        // A component still waiting is left to WakeCreated, which does not test awoken_ and would
        // call Awake again.
        if (component.destroyPending_ || component.waitingToWake_) continue;
        if (!component.awoken_) {
            Wake(component);
        } else if (component.enabled_ && !component.activeAndEnabled_) {
            component.activeAndEnabled_ = true;
            component.OnEnable();
        }
    }
}

void ComponentLifecycle::ObjectDeactivated(GameObject& object) {
    const size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *object.components()[i];
        if (component.activeAndEnabled_) {
            component.activeAndEnabled_ = false;
            component.OnDisable();
        }
    }
}

void ComponentLifecycle::ComponentEnabledChanged(Component& component) {
    if (!component.awoken_ || component.destroyPending_ || !component.gameObject().ActiveInHierarchy())
        return;
    if (component.enabled_ && !component.activeAndEnabled_) {
        component.activeAndEnabled_ = true;
        component.OnEnable();
    } else if (!component.enabled_ && component.activeAndEnabled_) {
        component.activeAndEnabled_ = false;
        component.OnDisable();
    }
}

}  // namespace engine
