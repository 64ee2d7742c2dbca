#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Routine;
struct RoutineHandle;

// Base of every behaviour attached to a game object. The world calls the lifecycle operations in
// the order written down in World::RunFrame; a component overrides only those it needs, and one
// that overrides no per-frame operation costs nothing per frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True from OnEnable to OnDisable: the object is active in the hierarchy and this is enabled.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    bool IsDestroyed() const { return destroyPending_; }

    // Delayed calls of a named operation, due after `seconds` of scaled time (at the next frame at
    // the earliest). They survive disabling and deactivation and are dropped with the component.
    void Invoke(std::string_view name, float seconds, std::function<void()> operation);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
    // Starting one runs it at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Lifecycle operations, called by the world only. Public so that the world can tell at compile
    // time which of them a component type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    friend class ComponentLifecycle;
    friend class DelayedCalls;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    uint8_t frameCallbacks_ = 0;  // which of FixedUpdate/Update/LateUpdate the type overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroyPending_ = false;
    bool waitingToWake_ = false;                // created, not yet seen by the lifecycle's wake-up pass
    int32_t frameListIndex_[3] = {-1, -1, -1};  // position in each per-frame list
    int32_t firstDelayedCall_ = -1;             // head of this component's pending delayed calls
    uint32_t runningRoutines_ = 0;
};

// Which per-frame operations a component type overrides, found at compile time so that the world
// only walks components that have per-frame work.
enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

template <class T>
constexpr uint8_t FrameCallbacksOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    return mask;
}

}  // namespace engine
