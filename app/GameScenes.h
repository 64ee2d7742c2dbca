#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// The game's scenes in build order: "Splash" (0), "MenuScene" (1), "GamePlay" (2). Each is registered
// here once its builder exists in scenes/; until then the build has no scene.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace app
