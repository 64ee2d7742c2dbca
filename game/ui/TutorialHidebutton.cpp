/*
 * Sets its object's active state once, at start, from the current level number.
 */
#include "game/ui/TutorialHidebutton.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

void TutorialHidebutton::Start() {
    gameObject().SetActive(PrefsManager::GetCurrentLevel() != 1);
}

}  // namespace trailbus
