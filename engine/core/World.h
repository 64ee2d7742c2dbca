#pragma once

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/NameTable.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSystem;
class Device;
class Input;
class Log;
class PhysicsWorld;
class PrefsStore;
class Random;
class Tweens;
class WebRequests;

// Everything one running game has: its objects, clocks, scheduled work and services. Game code
// reaches the services through its component's world(), never through a global.
class World {
public:
    // `log` and `prefs` belong to the caller and must outlive the world.
    World(Log& log, PrefsStore& prefs, uint64_t randomSeed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame of `realDeltaSeconds` of real time; the phases are written down in the definition.
    void RunFrame(double realDeltaSeconds);

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Takes effect at the end of the frame (or once `delaySeconds` of scaled time have passed):
    // OnDisable, then OnDestroy, then the object and everything below it are gone.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    // The object's root and everything below it survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first object active in the hierarchy with this name (or slash-separated path of names).
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!object || object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
                continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // The first such component of each object, in the objects' creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object || object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
                continue;
            if (T* component = object->GetComponent<T>()) found.push_back(component);
        }
        return found;
    }

    // Tells every active component that the app went to the background or came back.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // Something covers the whole game (a full-screen advert) and the game stands still under it as
    // it does in the background: the scaled clock all but stops (physics, scaled waits and delayed
    // calls with it), the input layer is withheld and the sound is silent. Frames, real time and
    // the widgets' clicks run on for what covers it. No pause notice is sent: the app is still
    // on screen.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Unique among the worlds of this process, so that what is kept for one run (a check made once
    // per run) is never taken for another's.
    uint64_t serial() const { return serial_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() const { return log_; }
    PrefsStore& prefs() const { return prefs_; }
    SceneManager& scenes() { return scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    Device& device() { return *device_; }
    const Device& device() const { return *device_; }
    Random& random() { return *random_; }
    WebRequests& web() { return *web_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    size_t objectCount() const { return liveObjects_; }

private:
    friend class GameObject;
    friend class Component;

    void WakeAndStart();
    void ApplyHierarchyChange(GameObject& object);
    void DestroyDue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(Component& component);
    void LoadDueScene();
    void CompactObjects();

    Log& log_;
    PrefsStore& prefs_;
    uint64_t serial_;
    Time time_;
    NameTable names_;
    ComponentLifecycle lifecycle_;
    DelayedCalls delayedCalls_{names_};
    RoutineScheduler routines_{time_, log_};
    SceneManager scenes_{log_};
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<WebRequests> web_;

    struct TimedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; holes closed at frame end
    size_t liveObjects_ = 0;
    size_t objectHoles_ = 0;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    static constexpr size_t kReservedDestroys = 64;
    std::vector<Ref<GameObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    ScratchStack<GameObject*> hierarchyScratch_{64};
    ScratchStack<GameObject*> destroyScratch_{64};
    bool applicationPaused_ = false;
    bool suspended_ = false;
};

}  // namespace engine
