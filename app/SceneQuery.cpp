/*
 * Finds objects in a world by walking its hierarchy from the roots, parents before children, and
 * picks the one that a scenario's name, path or tag refers to.
 */
#include "app/SceneQuery.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {
namespace {

void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // Leaves out everything below a destroyed object as well.
    if (object.IsDestroyed()) return;
    out.push_back(&object);
    for (engine::GameObject* child : object.children()) Collect(*child, out);
}

}  // namespace

std::vector<engine::GameObject*> AllObjects(const engine::World& world) {
    std::vector<engine::GameObject*> objects;
    for (engine::GameObject* root : world.RootObjects()) Collect(*root, objects);
    return objects;
}

engine::GameObject* FindScenarioObject(const engine::World& world, std::string_view name) {
    constexpr std::string_view kTagPrefix = "tag:";
    if (name.starts_with(kTagPrefix)) return world.FindWithTag(name.substr(kTagPrefix.size()));

    // Without a slash, `head` is the whole name. For `Hud/Score/Label` it is Hud, and a root of
    // that name is asked for Score/Label.
    std::string_view head = name.substr(0, name.find('/'));
    engine::GameObject* inactive = nullptr;
    for (engine::GameObject* object : AllObjects(world)) {
        engine::GameObject* found = nullptr;
        if (head.size() == name.size()) {
            if (object->name == name) found = object;
        } else if (!object->parent() && object->name == head) {
            found = object->Find(name.substr(head.size() + 1));
        }
        if (!found) continue;
        if (found->ActiveInHierarchy()) return found;
        // Remembers the first inactive hit but keeps looking, as an active one may still come.
        if (!inactive) inactive = found;
    }
    // The bus in play answers to "Player", its tag, whatever its own name is.
    if (!inactive && name == "Player") return world.FindWithTag(name);
    return inactive;
}

}  // namespace app
