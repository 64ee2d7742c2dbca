#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Calls the lifecycle operations of components: wakes new ones in creation order, starts them
// before their first update, and runs the per-frame phases over only the components that have
// per-frame work. Lists are never changed while a phase walks them; removals leave a hole that is
// closed at the end of the frame.
class ComponentLifecycle {
public:
    enum Phase { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2 };

    void Register(Component& component);
    void Unregister(Component& component);

    // Awake, then OnEnable, for every component created since the last call whose object is active.
    void WakeCreated();
    // Start for every woken, active and enabled component that has not started yet.
    void RunStarts();
    void RunPhase(Phase phase);
    void CloseHoles();

    // The object's activeInHierarchy flag has already changed; these run the callbacks.
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentEnabledChanged(Component& component);

private:
    void Wake(Component& component);

    std::vector<Component*> created_;
    std::vector<Component*> wakeBatch_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> lists_[3];
    size_t holes_[3] = {0, 0, 0};
};

}  // namespace engine
