/*
 * Deactivates its own object when enabled while the stored game mode is free.
 */
#include "game/ui/HideWhenFreeMode.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

void HideWhenFreeMode::OnEnable() {
    if (PrefsManager::GetGameMode().IsFree()) gameObject().SetActive(false);
}

}  // namespace trailbus
