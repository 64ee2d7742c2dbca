#include "engine/core/World.h"

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/platform/WebRequests.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> lastWorldSerial{0};
}

World::World(Log& log, PrefsStore& prefs, uint64_t randomSeed)
    : log_(log),
      prefs_(prefs),
      serial_(++lastWorldSerial),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      tweens_(std::make_unique<Tweens>()),
      device_(std::make_unique<Device>(log)),
      random_(std::make_unique<Random>(randomSeed)),
      web_(std::make_unique<WebRequests>()) {
    // The destruction queues trade buffers every frame; all four start with room, so destroying a
    // picked-up coin in a frame that is driven allocates nothing.
    for (auto* queue : {&destroyObjects_, &destroyingObjects_}) queue->reserve(kReservedDestroys);
    for (auto* queue : {&destroyComponents_, &destroyingComponents_}) queue->reserve(kReservedDestroys);
}

World::~World() {
    // Every object is torn down with its callbacks while the services are still here.
    for (GameObject* root : RootObjects()) DestroyNow(*root);
    objects_.clear();
}

void World::RunFrame(double realDeltaSeconds) {
    // Clocks: real time always moves on; scaled time moves by the time scale.
    time_.BeginFrame(realDeltaSeconds);
    // Results of web requests that finished on other threads are handed over on this thread.
    web_->DispatchCompleted();
    // Components created since the last frame wake (Awake, OnEnable), then start before any update.
    WakeAndStart();
    // Physics in fixed steps of scaled time: FixedUpdate, the step with its trigger callbacks, then
    // the routines that waited for the step.
    while (time_.ConsumeFixedStep()) {
        lifecycle_.RunPhase(ComponentLifecycle::kFixedUpdatePhase);
        lifecycle_.WakeCreated();
        physics_->Step(Time::kFixedDeltaTime);
        routines_.ResumeAfterPhysicsStep();
        lifecycle_.WakeCreated();
    }
    WakeAndStart();
    // Per frame: Update, then the routines and delayed calls that are due, then tweens.
    lifecycle_.RunPhase(ComponentLifecycle::kUpdatePhase);
    lifecycle_.WakeCreated();
    routines_.ResumeDue();
    delayedCalls_.RunDue(time_.time());
    tweens_->Advance(time_.deltaTime(), time_.unscaledDeltaTime());
    lifecycle_.WakeCreated();
    // LateUpdate runs after all movement of the frame (cameras follow here).
    lifecycle_.RunPhase(ComponentLifecycle::kLateUpdatePhase);
    lifecycle_.WakeCreated();
    audio_->Advance(time_.unscaledDeltaTime());
    // End of frame: routines waiting for it, destruction, then a scene load that is due.
    routines_.ResumeEndOfFrame();
    DestroyDue();
    LoadDueScene();
    // Calls scheduled this frame become due from the next frame on.
    delayedCalls_.AcceptScheduled();
    lifecycle_.CloseHoles();
    CompactObjects();
    input_->EndFrame();
}

void World::WakeAndStart() {
    lifecycle_.WakeCreated();
    lifecycle_.RunStarts();
    lifecycle_.WakeCreated();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    if (parent) created.SetParent(parent, false);
    return created;
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({time_.time() + delaySeconds, Ref<Object>(&object)});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({time_.time() + delaySeconds, Ref<Object>(&component)});
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->survivesSceneLoad_ = true;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    std::string_view head = nameOrPath.substr(0, nameOrPath.find('/'));
    for (const auto& object : objects_) {
        if (!object || object->destroyPending_ || !object->ActiveInHierarchy() || object->name != head)
            continue;
        if (head.size() == nameOrPath.size()) return object.get();
        GameObject* found = object->Find(nameOrPath.substr(head.size() + 1));
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object && !object->destroyPending_ && object->ActiveInHierarchy() && object->tag == tag)
            return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object && !object->destroyPending_ && object->ActiveInHierarchy() && object->tag == tag)
            found.push_back(object.get());
    }
    return found;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->parent_) roots.push_back(object.get());
    }
    return roots;
}

void World::SetApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    audio_->paused = applicationPaused_ || suspended_;  // a game in the background is silent
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* object = objects_[i].get();
        if (!object || !object->ActiveInHierarchy()) continue;
        for (size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.IsActiveAndEnabled()) component.OnApplicationPause(paused);
        }
    }
}

void World::SetSuspended(bool suspended) {
    suspended_ = suspended;
    time_.SetSuspended(suspended);
    input_->SetWithheld(suspended);
    audio_->paused = applicationPaused_ || suspended_;
}

void World::ApplyHierarchyChange(GameObject& object) {
    // First settle every flag below the object, then run the callbacks parent first, so that each
    // callback sees the final state of the hierarchy.
    ScratchStack<GameObject*>::Slice changed(hierarchyScratch_);
    auto settle = [&changed](auto& self, GameObject& node, bool parentActive) -> void {
        bool active = parentActive && node.activeSelf_;
        if (active == node.activeInHierarchy_) return;
        node.activeInHierarchy_ = active;
        changed.push_back(&node);
        for (GameObject* child : node.children_) self(self, *child, active);
    };
    settle(settle, object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* node = changed[i];
        if (node->activeInHierarchy_) {
            lifecycle_.ObjectActivated(*node);
        } else {
            lifecycle_.ObjectDeactivated(*node);
            for (const auto& component : node->components_) routines_.StopAll(*component);
        }
    }
}

void World::TearDown(Component& component) {
    component.destroyPending_ = true;
    if (component.activeAndEnabled_) {
        component.activeAndEnabled_ = false;
        component.OnDisable();
    }
    lifecycle_.Unregister(component);
    if (component.awoken_) component.OnDestroy();
    // OnDestroy may still have scheduled work of its own; none of it outlives the component.
    routines_.StopAll(component);
    delayedCalls_.CancelAll(component);
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    TearDown(component);
    std::erase_if(owner.components_,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::DestroyNow(GameObject& object) {
    ScratchStack<GameObject*>::Slice subtree(destroyScratch_);
    subtree.push_back(&object);
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyPending_ = true;
        for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
    }
    for (size_t i = 0; i < subtree.size(); ++i) {
        if (subtree[i]->activeInHierarchy_) lifecycle_.ObjectDeactivated(*subtree[i]);
    }
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject& node = *subtree[i];
        for (size_t c = 0; c < node.components_.size(); ++c) TearDown(*node.components_[c]);
    }
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    // Children first, so that no object outlives its parent.
    for (size_t i = subtree.size(); i-- > 0;) {
        objects_[subtree[i]->worldIndex_].reset();
        --liveObjects_;
        ++objectHoles_;
    }
}

void World::DestroyDue() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due > time_.time()) {
            ++i;
            continue;
        }
        Object* target = timedDestroys_[i].target.Get();
        timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (auto* object = dynamic_cast<GameObject*>(target)) Destroy(*object);
        if (auto* component = dynamic_cast<Component*>(target)) Destroy(*component);
    }
    // OnDestroy callbacks may destroy more; keep going until nothing is left to do. The lists
    // trade buffers with the queues, so both keep their storage from frame to frame.
    std::vector<Ref<Component>>& components = destroyingComponents_;
    std::vector<Ref<GameObject>>& objects = destroyingObjects_;
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        components.swap(destroyComponents_);
        for (const Ref<Component>& component : components) {
            if (component) DestroyComponentNow(*component);
        }
        components.clear();
        objects.swap(destroyObjects_);
        for (const Ref<GameObject>& object : objects) {
            if (object) DestroyNow(*object);
        }
        objects.clear();
    }
}

void World::LoadDueScene() {
    std::optional<int> index = scenes_.TakeDueLoad();
    if (!index) return;
    for (GameObject* root : RootObjects()) {
        if (!root->survivesSceneLoad_) DestroyNow(*root);
    }
    DestroyDue();
    scenes_.scenes_[*index].builder(*this);
    scenes_.MarkLoaded(*index);
    lifecycle_.WakeCreated();
    scenes_.sceneLoaded.Invoke(scenes_.activeSceneName());
}

void World::CompactObjects() {
    if (objectHoles_ == 0) return;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    objectHoles_ = 0;
}

}  // namespace engine
