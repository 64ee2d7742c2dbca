#pragma once

#include "definitions/GameContent.h"
#include "engine/core/SceneManager.h"

#include <memory>

namespace engine {
class World;
}

namespace trailbus {

// "MenuScene" (build index 1): the 3D garage set behind one canvas that holds the main menu, the mode
// screen, the level lists and the garage (one shown at a time), then the dialogs over them and the
// loading screen over everything. Lists, buses, prices and links come from the content.
class MenuScene {
public:
    // A builder for the scene manager that builds every load from the same `content`.
    static engine::SceneManager::Builder MakeBuilder(std::shared_ptr<const GameContent> content);

    static void Build(engine::World& world, const GameContent& content);
};

}  // namespace trailbus
