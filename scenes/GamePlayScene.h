#pragma once

#include "definitions/GameContent.h"
#include "engine/core/SceneManager.h"

#include <memory>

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
    // A builder for the scene manager that builds every load from the same `content`.
    static engine::SceneManager::Builder MakeBuilder(std::shared_ptr<const GameContent> content);

    static void Build(engine::World& world, const GameContent& content);
};

}  // namespace trailbus
