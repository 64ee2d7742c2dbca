/*
 * Parks the bus in a guarded bay and plays the security check. OnTriggerStay fills the HUD gauge
 * on physics steps, and a full gauge leads to Park, which holds the bus and starts SecurityCheck.
 * That coroutine only sets the guards walking and then ends; the other half, EndSecurityCheck,
 * starts when FinishSecurityScan is called from outside, and gives the bus back. isPark marks the
 * passage from filling to checking.
 */
#include "game/level/TriggerParking.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/path/PathWalker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/StageBus.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

namespace trailbus {

namespace {

constexpr int kStanding = 1;
constexpr int kWalking = 0;
constexpr int kLastWaypointOfTheRound = 4;  // the check ends once the first guard is past it
constexpr float kFirstGuardDelay = 0.1f;
constexpr float kSecondGuardDelay = 1.0f;

engine::PathWalker* WalkerOf(const engine::Ref<engine::GameObject>& guard) {
    return guard ? guard->GetComponent<engine::PathWalker>() : nullptr;
}

}  // namespace

void TriggerParking::OnEnable() {
    isPark = false;
    SetGuardState(securityGuard, kStanding);
    SetGuardState(securityGuard2, kStanding);
    SetGateOpen(true);
}

void TriggerParking::Start() {
    if (UIManagerObject* ui = UIManagerObject::instance; ui && ui->parkingImageObj)
        parkingImage = ui->parkingImageObj->GetComponent<engine::Image>();
}

void TriggerParking::OnTriggerEnter(engine::Collider& other) {
    if (StageBus::IsPlayer(other)) ShowGauge(true);
}

void TriggerParking::OnTriggerStay(engine::Collider& other) {
    // The gauge is looked up once, in Start; without it the bay never parks the bus.
    if (!StageBus::IsPlayer(other) || !parkingImage) return;
    // Only staying inside the lines counts, whatever the bus's speed; half out is out.
    auto* bay = gameObject().GetComponent<engine::BoxCollider>();
    if (!isPark) ParkingGuide::BusAt(bay, other);
    // Leaving the lines loses all progress, so the fill has to come from one unbroken stay. A bay
    // without a BoxCollider has no lines to test and counts every contact as inside.
    if (bay && !StageBus::StandsWithin(*bay, other)) {
        parkingImage->SetFillAmount(0.0f);
        return;
    }
    if (parkingImage->fillAmount() <= 1.0f && GameController::Instance) {
        // Trigger stays come with the physics steps, hence the fixed step: with a parkingSpeed of
        // 0.5 and a step of 0.02 s each call adds 0.01, and an empty gauge fills in about 2
        // seconds.
        parkingImage->SetFillAmount(parkingImage->fillAmount() +
                                    world().time().fixedDeltaTime() * GameController::Instance->parkingSpeed);
    }
    if (parkingImage->fillAmount() >= 1.0f && !isPark) Park(other);
}

void TriggerParking::OnTriggerExit(engine::Collider& other) {
    if (!StageBus::IsPlayer(other) || !parkingImage) return;
    parkingImage->SetFillAmount(0.0f);
    // The empty gauge's ring goes with the bus rather than staying on the screen.
    ShowGauge(false);
}

// isPark is set before the check starts, so a later stay can't park the bus again. The bus is made
// kinematic before it is moved, so that physics doesn't carry it off the spot.
void TriggerParking::Park(engine::Collider& other) {
    parkingImage->SetFillAmount(0.0f);
    ShowGauge(false);
    isPark = true;
    if (VehicleProperties* bus = StageBus::PropertiesOf(other)) player = bus->gameObject();
    StageBus::SetKinematic(true);
    if (playerPosition) StageBus::SnapTo(*playerPosition);
    // Nothing re-triggers the bay: its volume goes and its paint is hidden.
    StageBus::CloseBay(gameObject());
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (engine::GameObject* shown = gameObject().GetChild(0)) shown->SetActive(true);
    if (parkingPoint) parkingPoint->SetActive(false);
    StartCoroutine(SecurityCheck());
}

// The first guard sets off 0.1 s after parking and the second 1 s later, at 1.1 s. The routine
// doesn't wait for the rounds to end: the bus stays held until EndSecurityCheck releases it.
engine::Routine TriggerParking::SecurityCheck() {
    SetGateOpen(false);
    GameController::ManageUIDuringCutscene(false);
    co_await engine::WaitForSeconds(kFirstGuardDelay);
    StartWalking(securityGuard);
    if (GameObjectsContainer* container = GameObjectsContainer::Instance; container && container->vehicleProp)
        container->vehicleProp->OnlyOpenGate();
    co_await engine::WaitForSeconds(kSecondGuardDelay);
    StartWalking(securityGuard2);
}

void TriggerParking::FinishSecurityScan() {
    StartCoroutine(EndSecurityCheck());
}

engine::Routine TriggerParking::EndSecurityCheck() {
    // The first guard must have a PathWalker, as the wait ends only through its currentPoint. The
    // point is read afresh on each test: 4 keeps waiting, 5 ends the check, so FinishSecurityScan
    // may be called early.
    co_await engine::WaitUntil([this] {
        const engine::PathWalker* walker = WalkerOf(securityGuard);
        return walker && walker->currentPoint > kLastWaypointOfTheRound;
    });
    StageBus::SetKinematic(false);
    SetGateOpen(true);
    if (engine::GameObject* shown = gameObject().GetChild(0)) shown->SetActive(false);
    if (GameObjectsContainer* container = GameObjectsContainer::Instance; container && container->vehicleProp)
        container->vehicleProp->OnlyCloseGate();
    GameController::ManageUIDuringCutscene(true);
    if (checkpoint) checkpoint->invokeCheckpoint();
}

void TriggerParking::Pause(float seconds) {
    SetGuardState(securityGuard, kStanding);
    // Paused and not switched off, so that the walker keeps its place on the path and
    // currentPoint, which EndSecurityCheck waits on, goes on from there.
    if (engine::PathWalker* walker = WalkerOf(securityGuard)) walker->Pause();
    // With 0 or less no timer is set, and the guard stands until something else resumes him.
    if (seconds <= 0.0f) return;
    Invoke("WalkOn", seconds, [this] {
        SetGuardState(securityGuard, kWalking);
        if (engine::PathWalker* walker = WalkerOf(securityGuard)) walker->Resume();
    });
}

void TriggerParking::SetGuardState(const engine::Ref<engine::GameObject>& guard, int state) {
    if (auto* animator = guard ? guard->GetComponent<engine::Animator>() : nullptr)
        animator->SetInteger("State", state);
}

void TriggerParking::StartWalking(const engine::Ref<engine::GameObject>& guard) {
    if (engine::PathWalker* walker = WalkerOf(guard)) walker->SetEnabled(true);
    SetGuardState(guard, kWalking);
}

void TriggerParking::SetGateOpen(bool open) {
    if (auto* animator = gate ? gate->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool("isOpen", open);
}

void TriggerParking::ShowGauge(bool shown) {
    if (parkingImage) parkingImage->gameObject().SetActive(shown);
}

}  // namespace trailbus
