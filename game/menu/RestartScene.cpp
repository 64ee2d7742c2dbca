/*
 * Reloads whichever scene is active, so no scene needs naming here.
 */
#include "game/menu/RestartScene.h"

#include "engine/core/World.h"

namespace trailbus {

void RestartScene::RestartSceneNow() {
    world().scenes().LoadScene(world().scenes().activeSceneBuildIndex());
}

}  // namespace trailbus
