#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/GamePlayScene.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const trailbus::GameContent> content) {
    // The splash and the menu keep their build indices until their builders land.
    scenes.Register("Splash");
    scenes.Register("MenuScene");
    scenes.Register("GamePlay", trailbus::GamePlayScene::MakeBuilder(std::move(content)));
}

}  // namespace app
