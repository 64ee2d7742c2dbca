#pragma once

#include "definitions/GameContent.h"

#include <memory>

namespace engine {
class SceneManager;
}

namespace app {

// The game's scenes in build order: "Splash" (0), "MenuScene" (1), "GamePlay" (2), each built from
// `content`, which every load shares. A scene whose builder is not written yet keeps its index and
// reports in the log when asked to load.
void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const trailbus::GameContent> content);

}  // namespace app
