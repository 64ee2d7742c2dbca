#pragma once

#include "definitions/GameContent.h"

#include <memory>

namespace engine {
class SceneManager;
}

namespace app {

// The game's scenes in build order: "Splash" (0), "MenuScene" (1), "GamePlay" (2); the menu and the
// level are built from `content`, which every load shares.
void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const trailbus::GameContent> content);

}  // namespace app
