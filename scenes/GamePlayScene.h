#pragma once

#include "engine/core/SceneManager.h"
#include "definitions/GameContent.h"

#include <filesystem>

namespace engine {
class World;
}

namespace trailbus {

// The level scene "GamePlay": every level of every mode as an inactive group, every bus inactive,
// the shared cameras and effects, the HUD with its panels, and the level components wired to them.
// The registry GameObjectsContainer is created first, then LevelManger, UIManagerObject,
// TimeController and GameController, so they wake in that order.
class GamePlayScene {
public:
    // A builder for the scene manager that reads the content below `contentDir` at its first
    // build (reporting faults in that world's log) and reuses it for every later load.
    static engine::SceneManager::Builder MakeBuilder(std::filesystem::path contentDir = TRAILBUS_CONTENT_DIR);

    static void Build(engine::World& world, const GameContent& content);
};

}  // namespace trailbus
