#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A named node of the scene tree. Owned by its world; destroyed only through World::Destroy, which
// takes effect at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    World& world() const { return world_; }
    bool CompareTag(std::string_view other) const { return tag == other; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: OnEnable / OnDisable run before this returns, and routines of every
    // component below stop on deactivation.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Makes this the first child of its parent, drawn before (behind) its siblings.
    void SetAsFirstSibling();
    // A descendant by name or slash-separated path of names ("Panel/Button").
    GameObject* Find(std::string_view path) const;

    // The component is created now; it wakes (Awake, OnEnable) at the next fixed point of the frame
    // once its object is active, and starts before its first update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), FrameCallbacksOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed()) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed())
                result.push_back(match);
        }
        return result;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* node = this; node; node = node->parent_) {
            if (T* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed())
                out.push_back(match);
        }
        for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
    }

    World& world_;
    size_t worldIndex_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesSceneLoad_ = false;
};

}  // namespace engine
