/*
 * Completes the level once the bus has stood long enough in the last stop. OnTriggerStay and
 * OnTriggerExit note where the bus is, Update moves the gauge by those flags, and the stay that
 * finds it full ends the level. The gauge is this stop's own image, so after the first touch
 * Update sets its visibility on each call without tracking changes. Start also begins a coroutine
 * that can aim the bus's arrow here.
 */
#include "game/level/TriggerParkingBusStopFinish.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/StageBus.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/EnableEffect.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleProperties.h"

#include <algorithm>

namespace trailbus {

namespace {

constexpr float kFillPerSecond = 0.5f;
constexpr float kDrainPerSecond = 0.25f;
constexpr float kArrowDelay = 1.0f;
constexpr float kCompleteDelay = 4.0f;

}  // namespace

void TriggerParkingBusStopFinish::Start() {
    // The gauge sits with the HUD's driving controls, so that every panel hides it as it hides them.
    UIManagerObject* ui = UIManagerObject::instance;
    if (image && ui && ui->layers.drivingLayer)
        image->gameObject().SetParent(ui->layers.drivingLayer.Get(), false);
    // Hidden until the first touch, since Update leaves the gauge alone before then.
    if (image) image->gameObject().SetActive(false);
    StartCoroutine(AimArrowAfterLoading());
}

engine::Routine TriggerParkingBusStopFinish::AimArrowAfterLoading() {
    co_await engine::WaitForSeconds(kArrowDelay);
    if (!isSetArrow) co_return;
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    // Arrow stays as it was if a link from the container to the bus's arrow is missing.
    if (container && container->vehicleProp && container->vehicleProp->Arrow)
        Arrow = container->vehicleProp->Arrow->GetComponent<LookAtTargetController>();
    if (Arrow) Arrow->Target = gameObject();
}

void TriggerParkingBusStopFinish::Update() {
    if (!isStartTrigger || !image) return;
    const float seconds = world().time().deltaTime();
    const float fill = image->fillAmount();
    // For example, 1.5 s within the lines gives 0.75; a second away leaves 0.5, and one more
    // second inside fills the gauge.
    image->SetFillAmount(IsFilling && !isPark ? fill + kFillPerSecond * seconds
                                              : std::max(fill - kDrainPerSecond * seconds, 0.0f));
    // Seen while the bus is at the stop and while what it filled drains away.
    image->gameObject().SetActive(!isPark && (isInBay || image->fillAmount() > 0.0f));
}

void TriggerParkingBusStopFinish::OnTriggerStay(engine::Collider& other) {
    if (!StageBus::IsPlayer(other)) return;
    // The gauge shows once the bus touches the stop and fills only while the whole bus stands
    // within its lines.
    isStartTrigger = true;
    isInBay = true;
    auto* bay = gameObject().GetComponent<engine::BoxCollider>();
    if (!isPark) ParkingGuide::BusAt(bay, other);
    IsFilling = !bay || StageBus::StandsWithin(*bay, other);
    if (!IsFilling) return;
    // A stop without an image has nothing to fill and so never completes the level. isPark keeps
    // the finish from running again on later stays and makes Update hide the gauge.
    if (isPark || !image || image->fillAmount() < 1.0f) return;
    image->SetFillAmount(0.0f);
    isPark = true;
    if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelay);
    if (PointArrow) PointArrow->SetActive(false);
    if (auto* effect = gameObject().GetComponent<EnableEffect>()) effect->ManageFinishEffect(false);
    StageBus::SetKinematic(true);
    StageBus::CloseBay(gameObject());
    player = StageBus::Active();
    GameController::ManageUIDuringCutscene(false);
}

void TriggerParkingBusStopFinish::OnTriggerExit(engine::Collider& other) {
    if (!StageBus::IsPlayer(other)) return;
    IsFilling = false;
    isInBay = false;
}

}  // namespace trailbus
