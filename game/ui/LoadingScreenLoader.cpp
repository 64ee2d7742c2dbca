/*
 * Shows the overlay first, then requests an asynchronous load of the named scene.
 */
#include "game/ui/LoadingScreenLoader.h"

#include "engine/core/World.h"

namespace trailbus {

void LoadingScreenLoader::LoadScene(const std::string& name) {
    if (loadingOverlay) loadingOverlay->SetActive(true);
    world().scenes().LoadSceneAsync(name);
}

}  // namespace trailbus
