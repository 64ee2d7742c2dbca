#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// Every live object: each root in creation order followed by everything below it, inactive ones too.
std::vector<engine::GameObject*> AllObjects(const engine::World& world);

// An object as a scenario names it: "tag:TAG" is the first active object with that tag; otherwise a
// name, or a slash-separated path from a root, where an active object wins over an inactive one;
// "Player" with no object of that name is the active bus, found by its tag.
engine::GameObject* FindScenarioObject(const engine::World& world, std::string_view name);

}  // namespace app
