/*
 * Registers the three scenes; the order of the calls sets their build indices, and the menu and
 * level builders share one content object.
 */
#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const trailbus::GameContent> content) {
    scenes.Register("Splash", trailbus::SplashScene::Build);
    scenes.Register("MenuScene", trailbus::MenuScene::MakeBuilder(content));
    scenes.Register("GamePlay", trailbus::GamePlayScene::MakeBuilder(std::move(content)));
}

}  // namespace app
