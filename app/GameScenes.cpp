#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace app {

void RegisterScenes(engine::SceneManager& /*scenes*/) {}

}  // namespace app
