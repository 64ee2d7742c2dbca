/*
 * Keeps the scene tree and the components on each node. Parent and child pointers do not own their
 * objects, while components_ owns its components. Changes of active state or parent are stored
 * here first and then passed to the world, and a new component is handed to the lifecycle, which
 * wakes it later.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(world) {}

GameObject::~GameObject() {
    // Handles to this object read as empty while its components are deleted.
    ReleaseHandles();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.ApplyHierarchyChange(*this);
}

GameObject* GameObject::GetChild(int index) const {
    TB_CHECK(index >= 0 && index < childCount(), "child index out of range");
    return children_[index];
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this object among the new parent's ancestors would close a loop, and upward walks
    // such as GetComponentInParent might not end. A null parent skips the check and makes this a
    // root.
    for (const GameObject* node = newParent; node; node = node->parent_) {
        TB_CHECK(node != this, "an object cannot be parented below itself");
    }
    // The world pose is read while the old parent still applies, since the same local values can
    // give another pose under the new one.
    glm::vec3 position = transform.position();
    glm::quat rotation = transform.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) transform.SetPositionAndRotation(position, rotation);
    world_.ApplyHierarchyChange(*this);
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    std::vector<GameObject*>& siblings = parent_->children_;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // Moves this to the front and keeps the others in order: with C as this, [A, B, C] becomes [C,
    // A, B].
    std::rotate(siblings.begin(), self, self + 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    for (GameObject* child : children_) {
        if (child->destroyPending_ || child->name != head) continue;
        if (head.size() == path.size()) return child;
        // Siblings may share a name, so when the rest of the path fails below one match, the
        // search goes on to the next.
        if (GameObject* found = child->Find(path.substr(head.size() + 1))) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks) {
    TB_CHECK(!destroyPending_, "cannot add a component to a destroyed object");
    component->owner_ = this;
    component->frameCallbacks_ = frameCallbacks;
    Component& added = *component;
    components_.push_back(std::move(component));
    world_.lifecycle_.Register(added);
}

}  // namespace engine
