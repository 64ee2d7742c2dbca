#include "game/ui/TutorialLevel1.h"

#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

void TutorialLevel1::Start() {
    waitingForObjective_ = PrefsManager::GetCurrentLevel() == 2 && !PrefsManager::GetGameMode().IsFree() &&
                           PrefsManager::GetTutorial() == 0;
}

void TutorialLevel1::Update() {
    if (!waitingForObjective_ || UIManagerObject::ObjectiveLayerOpen()) return;
    waitingForObjective_ = false;
    ShowHints();
}

void TutorialLevel1::ShowHints() {
    if (engine::GameObject* hints = gameObject().GetChild(0)) {
        hints->SetActive(true);
        for (engine::GameObject* hint : hints->children()) hint->SetActive(true);
    }
    for (const auto& object : ObjectDiable) {
        if (object) object->SetActive(false);
    }
    if (!Camera || !position) return;
    // The follow would take the camera back to the bus on the next frame.
    if (auto* follow = Camera->GetComponent<VehicleCameraController>(); follow && follow->enabled()) {
        follow->SetEnabled(false);
        heldFollow_ = *follow;
    }
    Camera->transform.SetPositionAndRotation(position->transform.position(), position->transform.rotation());
}

void TutorialLevel1::ButtonClicked() {
    if (engine::GameObject* hints = gameObject().GetChild(0)) hints->SetActive(false);
    if (VehicleCameraController* follow = heldFollow_.Get()) follow->SetEnabled(true);
    heldFollow_ = nullptr;
}

}  // namespace trailbus
