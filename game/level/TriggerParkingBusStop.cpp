/*
 * Runs a bus stop from the gauge to the end of the passenger scene. OnTriggerStay records where
 * the bus stands, Update turns that into gauge fill, and the stay that finds the gauge full parks
 * the bus; an auto-start stop skips this and parks it from Start's coroutine. Both ways meet in
 * TakeTheBus and OpenDoor, and PassengerScene then works the door, walkers and seated figures on
 * fixed waits. The walkers are shared through LevelManger::civilians: a pick-up expects them there
 * already, a drop-off makes its own.
 */
#include "game/level/TriggerParkingBusStop.h"

#include "engine/anim/Animator.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/path/PathWalker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/StageBus.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

#include <algorithm>

namespace trailbus {

namespace {

constexpr const char* kPleaseWait = "PLEASE WAIT FOR PASSENGERS ";
constexpr float kPleaseWaitSeconds = 5.0f;
constexpr float kGaugeTakenAfter = 1.0f;
constexpr float kDoorOpening = 1.0f;
constexpr float kPassengersWalking = 4.0f;
constexpr float kSeatedBeforeTheDoorCloses = 1.0f;
constexpr float kLeavingBeforeTheEnd = 1.5f;
constexpr float kDoorClosing = 2.0f;
constexpr float kCompleteDelay = 4.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

VehicleProperties* Bus() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->vehicleProp.Get() : nullptr;
}

engine::GameObject* MainCamera() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->MainCamera.Get() : nullptr;
}

void CompleteLevel() {
    if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelay);
}

}  // namespace

// isPickup is tested first and wins if both kinds are set. The index must lie within the list:
// with 3 paths, 0 to 2 are used and 3 leaves the walker's pathContainer as it was, as an empty
// entry does too.
void TriggerParkingBusStop::manageSpline(engine::GameObject& passenger, int no) {
    auto* walker = passenger.GetComponent<engine::PathWalker>();
    VehicleProperties* bus = Bus();
    if (!walker || !bus || no < 0) return;
    const std::vector<engine::Ref<engine::GameObject>>* paths = nullptr;
    if (isPickup) {
        paths = &bus->PickUpPath;
    } else if (isDropOff) {
        paths = &bus->DropOffPath;
    }
    if (!paths || static_cast<size_t>(no) >= paths->size()) return;
    if (const engine::Ref<engine::GameObject>& path = (*paths)[static_cast<size_t>(no)])
        walker->pathContainer = path;
}

void TriggerParkingBusStop::CreatePassengers(bool moveToPath) {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    LevelManger* manager = LevelManger::instance;
    if (!container || !manager) return;
    const LevelWiseData& level = LevelManger::currentLevelData;
    // The point's index also picks the civilian and the path, so a skipped point doesn't shift the
    // ones after it. With 5 points and 3 civilians, points 3 and 4 stay empty, while construction
    // workers are all copies of one object.
    for (size_t i = 0; i < civilianSpawnPoint.size(); ++i) {
        engine::GameObject* point = civilianSpawnPoint[i].Get();
        engine::GameObject* kind = nullptr;
        if (level.isCivilian) {
            kind = i < container->Civilian.size() ? container->Civilian[i].Get() : nullptr;
        } else if (level.isConstructionWorker) {
            kind = container->ConstructionWorker.Get();
        }
        if (!point || !kind) continue;
        engine::GameObject& passenger = engine::ObjectTemplate::Instantiate(
            *kind, point->transform.position(), point->transform.rotation(), walkObject.Get());
        manageSpline(passenger, static_cast<int>(i));
        if (auto* walker = passenger.GetComponent<engine::PathWalker>()) {
            walker->moveToPath = moveToPath;
            // Switched off so that the passenger stands still until PassengerScene switches on the
            // walkers in the list.
            walker->SetEnabled(false);
            manager->civilians.push_back(walker);
        }
    }
}

void TriggerParkingBusStop::Start() {
    StartCoroutine(TakeGaugeThenAutoStart());
}

engine::Routine TriggerParkingBusStop::TakeGaugeThenAutoStart() {
    if (UIManagerObject* ui = UIManagerObject::instance; ui && ui->parkingImageObj)
        parkingImage = ui->parkingImageObj->GetComponent<engine::Image>();
    co_await engine::WaitForSeconds(kGaugeTakenAfter);
    if (isAutoStart) IsAutoStartGame();
}

void TriggerParkingBusStop::Update() {
    // Nothing moves until the bus has touched this bay once, which keeps an unvisited stop from
    // draining the gauge while another stage fills it.
    if (!isStartTrigger || !parkingImage || !GameController::Instance) return;
    const float change = world().time().deltaTime() * GameController::Instance->parkingSpeed;
    const float fill = parkingImage->fillAmount();
    // Fill and drain run at the same pace: with a parkingSpeed of 0.5, one second within the lines
    // adds 0.5 and one second outside takes it back, down to 0 at the lowest. Once parked, it can
    // only drain.
    parkingImage->SetFillAmount(IsFilling && !isPark ? fill + change : std::max(fill - change, 0.0f));
    // Seen while the bus is at the bay and while what it filled drains away; the empty gauge's
    // ring is not left on the screen for the rest of the level. Only a change is applied, as the
    // other stages of the level show the same gauge.
    const bool shown = !isPark && (isInBay || parkingImage->fillAmount() > 0.0f);
    if (shown != showsGauge) parkingImage->gameObject().SetActive(shown);
    showsGauge = shown;
}

void TriggerParkingBusStop::OnTriggerStay(engine::Collider& other) {
    // The level starts with the bus in this bay: the stop takes it without a gauge.
    if (!StageBus::IsPlayer(other) || isAutoStart) return;
    // The gauge shows once the bus touches the bay, and fills only while the whole bus stands
    // within its lines: a bus half in the bay drains it.
    isStartTrigger = true;
    isInBay = true;
    auto* bay = gameObject().GetComponent<engine::BoxCollider>();
    if (!isPark) ParkingGuide::BusAt(bay, other);
    IsFilling = !bay || StageBus::StandsWithin(*bay, other);
    if (!IsFilling) return;
    if (isPark || !parkingImage || parkingImage->fillAmount() < 1.0f) return;
    isPark = true;
    parkingImage->SetFillAmount(0.0f);
    TakeTheBus();
    SetShown(cam, true);
    SetShown(walkObject, true);
    SetShown(MainCamera(), false);
    SetShown(gameObject().GetChild(1), false);
    GameController::ManageUIDuringCutscene(false);
    OpenDoor();
}

// Update hides the gauge only after the fill has drained to 0; a bus that comes back sooner goes
// on from what is left.
void TriggerParkingBusStop::OnTriggerExit(engine::Collider& other) {
    if (!StageBus::IsPlayer(other)) return;
    IsFilling = false;
    isInBay = false;
}

// isPark is set at once, so the gauge stays out of play. Child 0 is shown here in place of cam,
// and EndScene hides it again.
void TriggerParkingBusStop::IsAutoStartGame() {
    isPark = true;
    TakeTheBus();
    SetShown(gameObject().GetChild(0), true);
    SetShown(MainCamera(), false);
    SetShown(gameObject().GetChild(1), false);
    GameController::ManageUIDuringCutscene(false);
    OpenDoor();
}

// The bus is served here: held on the bay with nothing left to re-trigger the stop.
void TriggerParkingBusStop::TakeTheBus() {
    if (LevelManger::instance) LevelManger::instance->busStop = this;
    StageBus::SetKinematic(true);
    StageBus::CloseBay(gameObject());
    player = StageBus::Active();
    if (playerPosition) StageBus::SnapTo(*playerPosition);
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void TriggerParkingBusStop::OpenDoor() {
    // A scene still running is stopped first, so that two of them can't work the door and the
    // passengers at the same time.
    StopCoroutine(routine);
    routine = StartCoroutine(PassengerScene());
}

// The waits add up to 1 + 4 + 1 + 2 = 8 seconds for a pick-up, which then goes to EndScene. Any
// other stop leaves after 1 + 4 + 1.5 = 6.5 seconds by calling CompleteLevel, with the door open
// and the controls still hidden.
engine::Routine TriggerParkingBusStop::PassengerScene() {
    if (UIManagerObject::instance)
        UIManagerObject::instance->ShowDialogAnim(kPleaseWait, false, kPleaseWaitSeconds);
    SetDoor(true);
    co_await engine::WaitForSeconds(kDoorOpening);

    SetShown(walkObject, true);
    LevelManger* manager = LevelManger::instance;
    if (!isPickup && manager) {
        // The seated figures vanish as the walking ones are made. The list is cleared first so
        // that the loop below starts only the passengers made here, not those of an earlier stop.
        SetSeatedPassengersShown(false);
        manager->civilians.clear();
        CreatePassengers(false);
    }
    if (manager) {
        for (const engine::Ref<engine::PathWalker>& walker : manager->civilians) {
            if (walker) walker->SetEnabled(true);
        }
    }
    co_await engine::WaitForSeconds(kPassengersWalking);

    if (!isPickup) {
        co_await engine::WaitForSeconds(kLeavingBeforeTheEnd);
        SetShown(cam, false);
        CompleteLevel();
        co_return;
    }
    SetSeatedPassengersShown(true);
    SetShown(walkObject, false);
    co_await engine::WaitForSeconds(kSeatedBeforeTheDoorCloses);

    SetDoor(false);
    co_await engine::WaitForSeconds(kDoorClosing);
    EndScene();
}

void TriggerParkingBusStop::EndScene() {
    GameController::ManageUIDuringCutscene(true);
    SetShown(MainCamera(), true);
    StageBus::StopIfMoving();
    SetShown(cam, false);
    // The level-start view closes with the scene, rather than drawing under the driving camera.
    if (isAutoStart) SetShown(gameObject().GetChild(0), false);
    // Tested before isPickup: a pick-up marked so completes the level and neither reports its
    // checkpoint nor removes itself.
    if (isCompleteNow) {
        CompleteLevel();
        StageBus::SetKinematic(true);
    } else if (isPickup) {
        if (checkpointScript) checkpointScript->invokeCheckpoint();
        // Served once: the stop never triggers again.
        world().Destroy(*this);
    } else {
        CompleteLevel();
    }
}

void TriggerParkingBusStop::SetDoor(bool open) {
    // The door's Animator is looked up on first use and kept; while it isn't found, each call
    // tries again and the scene goes on without a moving door.
    if (!anim) {
        VehicleProperties* bus = Bus();
        if (bus && bus->DoorAnimated) anim = bus->DoorAnimated->GetComponent<engine::Animator>();
    }
    if (!anim) return;
    anim->SetBool(openBool, open);
    anim->SetBool(closeBool, !open);
}

void TriggerParkingBusStop::SetSeatedPassengersShown(bool shown) {
    VehicleProperties* bus = Bus();
    if (!bus) return;
    const LevelWiseData& level = LevelManger::currentLevelData;
    if (shown) {
        // The kind that boarded: civilians first, as the passengers were made.
        if (level.isCivilian) {
            SetShown(bus->SittingPropCivilian, true);
        } else if (level.isConstructionWorker) {
            SetShown(bus->SittingPropConstructionWorker, true);
        }
        return;
    }
    // Hiding isn't exclusive as showing is: with both flags set, showing picks the civilians
    // alone, but hiding clears both props.
    if (level.isCivilian) SetShown(bus->SittingPropCivilian, false);
    if (level.isConstructionWorker) SetShown(bus->SittingPropConstructionWorker, false);
}

}  // namespace trailbus
