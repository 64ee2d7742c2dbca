/*
 * Tests the stored career counter on enable, so a value such as 1 or 4 switches the object off.
 */
#include "game/menu/OffAfterLevel.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

void OffAfterLevel::OnEnable() {
    const int unlocked = PrefsManager::GetLevelLocking();
    if (unlocked != 2 && unlocked != 3) gameObject().SetActive(false);
}

}  // namespace trailbus
