/*
 * Runs a refuelling stop as a chain of steps, from trigger callbacks through coroutines and
 * Update. OnTriggerStay fills a gauge while the bus stands in the bay, and a full gauge leads to
 * Park, which makes the bus kinematic and calls StartFuelling. FuellingStart waits and sets
 * filling, Update then fills the second image, and FuellingEnd releases the bus and reports the
 * checkpoint or completes the level. isParking and filling mark the phase and keep a step from
 * starting twice.
 */
#include "game/level/FuelStation.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/GameController.h"
#include "game/level/StageBus.h"
#include "game/menu/SoundManager.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/UIManagerObject.h"

#include <algorithm>

namespace trailbus {

namespace {

constexpr int kFuelling = -2;
constexpr int kIdle = 0;
constexpr float kPumpStarting = 2.0f;
constexpr float kFuellingSeconds = 5.0f;
constexpr float kFinishing = 1.0f;
constexpr float kCompleteDelay = 4.0f;

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FuelStation::Start() {
    if (UIManagerObject* ui = UIManagerObject::instance) {
        FillingParkingImage = ImageOf(ui->parkingImageObj);
        FuellingImage = ImageOf(ui->fillingImageObj);
    }
    // The gauge hidden on parking is the HUD's, unless the scene gave another.
    if (!ParkingImage && FillingParkingImage) ParkingImage = FillingParkingImage->gameObject();
}

void FuelStation::OnTriggerEnter(engine::Collider& other) {
    // The gauge is seen while it fills.
    if (StageBus::IsPlayer(other) && !isParking) SetShown(ParkingImage, true);
}

void FuelStation::OnTriggerStay(engine::Collider& other) {
    if (!StageBus::IsPlayer(other) || isParking || !FillingParkingImage) return;
    // Only the bus wholly within the bay's lines fills the gauge; half out is out.
    auto* bay = gameObject().GetComponent<engine::BoxCollider>();
    ParkingGuide::BusAt(bay, other);
    if (bay && !StageBus::StandsWithin(*bay, other)) {
        // Progress is lost here, so the gauge has to fill in one unbroken stay.
        FillingParkingImage->SetFillAmount(0.0f);
        return;
    }
    if (FillingParkingImage->fillAmount() < 1.0f) {
        // At a parkingSpeed of 0.5 and a fixed step of 0.02 s, each step adds 0.01, so filling
        // takes about 2 s. Without a GameController the speed is 0 and the gauge stands still.
        const float speed = GameController::Instance ? GameController::Instance->parkingSpeed : 0.0f;
        FillingParkingImage->SetFillAmount(FillingParkingImage->fillAmount() +
                                           world().time().fixedDeltaTime() * speed);
        return;
    }
    Park();
}

void FuelStation::OnTriggerExit(engine::Collider& other) {
    if (!StageBus::IsPlayer(other) || !FillingParkingImage) return;
    FillingParkingImage->SetFillAmount(0.0f);
    // The empty gauge's ring goes with the bus rather than staying on the screen.
    if (!isParking) SetShown(ParkingImage, false);
}

void FuelStation::Park() {
    // FillingParkingImage is used unchecked because OnTriggerStay has tested it before calling.
    FillingParkingImage->SetFillAmount(0.0f);
    // From here on OnTriggerStay returns early, so the bus standing in the bay does not start the
    // sequence again.
    isParking = true;
    StageBus::CloseBay(gameObject());
    player = StageBus::Active();
    if (playerPosition) StageBus::SnapTo(*playerPosition);
    StageBus::SetKinematic(true);
    SetShown(ParkingImage, false);
    GameController::ManageUIDuringCutscene(false);
    StartFuelling();
}

void FuelStation::StartFuelling() {
    if (FuellingImage) FuellingImage->SetFillAmount(0.0f);
    // Update must stay idle until FuellingStart has waited out kPumpStarting.
    filling = false;
    SetShown(fuelObj, true);
    if (fuelGuy) fuelGuy->SetInteger("State", kFuelling);
    fuellingStartRoutine = StartCoroutine(FuellingStart());
    SetShown(Camera, true);
}

engine::Routine FuelStation::FuellingStart() {
    if (FuellingImage) FuellingImage->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(kPumpStarting);
    filling = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->fuellingSFX);
}

void FuelStation::Update() {
    if (!filling) return;
    const float fill = FuellingImage ? FuellingImage->fillAmount() : 0.0f;
    // The image's fill amount is the only record of progress. A frame of 0.02 s adds 0.004, and
    // the cap makes the last step land on exactly 1.
    const float next = std::min(fill + world().time().deltaTime() / kFuellingSeconds, 1.0f);
    if (FuellingImage) FuellingImage->SetFillAmount(next);
    if (next < 1.0f) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopOneShotSound();
    // Cleared along with the start of FuellingEnd, or the next frame would start it again.
    filling = false;
    fuellingEndRoutine = StartCoroutine(FuellingEnd());
}

engine::Routine FuelStation::FuellingEnd() {
    if (fuelGuy) {
        fuelGuy->SetBool("reverseFuel", true);
        fuelGuy->SetInteger("State", kIdle);
    }
    if (FuellingImage) FuellingImage->gameObject().SetActive(false);
    // The bus is released before the wait, a second ahead of the camera being hidden.
    StageBus::SetKinematic(false);
    co_await engine::WaitForSeconds(kFinishing);
    SetShown(Camera, false);
    if (isLevelComplete) {
        if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelay);
        // Ending here leaves the cutscene's UI state in place and the checkpoint uninvoked.
        co_return;
    }
    if (checkpoint) checkpoint->invokeCheckpoint();
    GameController::ManageUIDuringCutscene(true);
}

}  // namespace trailbus
