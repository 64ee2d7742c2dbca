/*
 * Applies one set of object switches on enable and, if DuringDisable is set, a second set later.
 */
#include "game/level/LevelController.h"

namespace trailbus {

void LevelController::OnEnable() {
    Apply(ObjectsToEnable, ObjectsToDisable);
    if (DuringDisable) {
        // OnDisable cancels by this name, so the two strings must match.
        Invoke("DisableObjects", DelayToDisable,
               [this] { Apply(objClass.ObjectsToEnable, objClass.ObjectsToDisable); });
    }
}

void LevelController::OnDisable() {
    CancelInvoke("DisableObjects");
}

void LevelController::Apply(const std::vector<engine::Ref<engine::GameObject>>& toEnable,
                            const std::vector<engine::Ref<engine::GameObject>>& toDisable) {
    for (const auto& object : toEnable) {
        if (object) object->SetActive(true);
    }
    // Runs second, so an object in both lists ends up inactive.
    for (const auto& object : toDisable) {
        if (object) object->SetActive(false);
    }
}

}  // namespace trailbus
