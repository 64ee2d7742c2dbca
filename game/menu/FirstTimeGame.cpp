/*
 * Switches only the image component by the stored flag, so the object itself stays active.
 */
#include "game/menu/FirstTimeGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

void FirstTimeGame::OnEnable() {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->SetEnabled(PrefsManager::GetFirstTimeGame() == 0);
}

}  // namespace trailbus
