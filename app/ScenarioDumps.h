#pragma once

#include <ostream>

namespace engine {
class GameObject;
class PrefsStore;
class World;
}  // namespace engine

namespace app {

// What `dump prefs` and `dump tree` print, for a scenario writer looking at a run.
class ScenarioDumps {
public:
    // The store as one JSON object sorted by key: ints and floats as numbers, strings as strings.
    static void Prefs(const engine::PrefsStore& prefs, std::ostream& out);
    // One line per object, indented by depth: name, tag, active state, component types. Without a
    // root, every root of the world.
    static void Tree(const engine::World& world, const engine::GameObject* root, std::ostream& out);
};

}  // namespace app
