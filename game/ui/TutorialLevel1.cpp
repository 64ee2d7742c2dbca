#include "game/ui/TutorialLevel1.h"

#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TimeController.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

void TutorialLevel1::Start() {
    waitingForObjective_ = PrefsManager::GetCurrentLevel() == 2 && !PrefsManager::GetGameMode().IsFree() &&
                           PrefsManager::GetTutorial() == 0;
}

namespace {

bool BusDriven() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* bus = container ? container->playerObj.Get() : nullptr;
    auto* controller = bus ? bus->GetComponent<engine::VehicleController>() : nullptr;
    return controller && controller->throttleInput != 0.0f;
}

}  // namespace

void TutorialLevel1::Update() {
    // A player who drives off before dismissing the notes is not left steering a bus out of sight,
    // nor with the clock standing.
    if (heldFollow_.Get() && BusDriven()) ReleaseCamera();
    if (clockHeld_) HoldClock(!BusDriven());  // also after a pause, whose closing restarts the clock
    if (!waitingForObjective_ || UIManagerObject::ObjectiveLayerOpen()) return;
    waitingForObjective_ = false;
    ShowHints();
}

void TutorialLevel1::ShowHints() {
    if (engine::GameObject* hints = gameObject().GetChild(0)) {
        hints->SetActive(true);
        for (engine::GameObject* hint : hints->children()) hint->SetActive(true);
    }
    HoldClock(true);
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
    ReleaseCamera();
    if (clockHeld_) HoldClock(false);
}

void TutorialLevel1::HoldClock(bool hold) {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    TimeController* clock = container ? container->timeCon.Get() : nullptr;
    if (!clock) return;
    clockHeld_ = hold;
    clock->isTimerOn = !hold;
}

void TutorialLevel1::ReleaseCamera() {
    if (VehicleCameraController* follow = heldFollow_.Get()) follow->SetEnabled(true);
    heldFollow_ = nullptr;
}

}  // namespace trailbus
