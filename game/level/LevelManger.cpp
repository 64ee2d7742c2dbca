/*
 * Turns the stored mode, level and bus into a running level. Awake picks the bus, then the level
 * record, then sets up the camera, traffic, sound and bus position; the later steps read
 * currentLevelData and the registry's playerObj, so the order matters. Start applies the stored
 * steering choice, which ChangeControl flips later. During play AddCoins keeps the coin count, and
 * RespawnNow puts the bus back on the route after a failure.
 */
#include "game/level/LevelManger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "game/level/CheckpointController.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TimeController.h"
#include "game/menu/SoundManager.h"
#include "game/state/GuardedIndex.h"
#include "game/state/PrefsManager.h"
#include "game/state/SaturatingAdd.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"
#include "game/vehicle/VehicleProperties.h"
#include "game/vehicle/VehicleViewConfig.h"

namespace trailbus {

LevelManger* LevelManger::instance = nullptr;
LevelWiseData LevelManger::currentLevelData;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

LevelManger::LevelManger() {
    instance = this;
}

LevelManger::~LevelManger() {
    if (instance != this) return;
    instance = nullptr;
    // The record belongs to this load of the level; the next load sets it again before anyone reads it.
    currentLevelData = LevelWiseData{};
}

LevelSelection LevelManger::CurrentSelection() {
    // With both table sizes 0, the selection plays the free level whatever the stored mode is.
    if (!instance) return LevelSelection::Stored(0, 0);
    return LevelSelection::Stored(instance->levelWiseDatas.size(), instance->parkingLevelData.size());
}

void LevelManger::Awake() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) {
        world().log().Error(
            "LevelManger: the scene has no GameObjectsContainer; add it before the LevelManger");
        return;
    }
    coinsCounter = 0;
    SetShown(container->Environment, true);

    engine::GameObject* bus = nullptr;
    if (Players.empty()) {
        world().log().Error("LevelManger: Players lists no bus; add the scene's buses in garage order");
    } else {
        const size_t player = GuardedIndex(PrefsManager::GetSelectedPlayerValue(), Players.size());
        GameController::currentPlayer = static_cast<int>(player);
        // The chosen entry may itself be empty, so the steps below still test bus for null.
        bus = Players[player].Get();
        container->playerObj = bus;
    }

    // Must run before AlwaysResetCamera and PlaceBus, which take the start point from the record
    // chosen here.
    SelectLevel();

    if (bus) {
        // Registered before the bus is activated, so components that wake with it can already find
        // it in the registry.
        container->vehicleProp = bus->GetComponent<VehicleProperties>();
        bus->SetActive(true);
    }
    AlwaysResetCamera();
    if (container->vehicleCameraCon) container->vehicleCameraCon->DoThisOnEnable();

    if (bus && container->trafficSpawner) {
        engine::GameObject& spawner = *container->trafficSpawner;
        spawner.SetParent(bus, false);
        spawner.transform.SetLocalPosition(glm::vec3(0.0f));
        spawner.transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // Holds the bus at its world x and z while it can still settle downwards, until
    // SetRigidConstraint(0) frees it.
    GameController::SetRigidConstraint(-1);
    // The stored volume is scaled down: 0.8 plays at 0.6.
    if (SoundManager* sound = SoundManager::Instance()) sound->SetVolume(PrefsManager::GetSound() * 0.75f);

    if (PrefsManager::GetGameMode().IsFree()) {
        SetShown(coinsShow, false);
        Invoke("OnScore", 1.0f, [this] { OnScore(); });
        // Only coin mode 1 leaves the coin display visible in the free mode.
        SetShown(coinsShow, PrefsManager::GetCoinMode() == 1);
    }

    if (bus) PlaceBus();
    // The level's objects are shown after the bus is placed, so what wakes with them finds it at
    // the start point.
    SetShown(currentLevelData.Level, true);
    // Delayed so that the driving camera is shown after Awake has finished setting up the bus and
    // level.
    Invoke("SetAngle", 0.05f, [this] { SetAngle(); });
}

// An unknown mode or an empty table is logged but does not stop the set-up: both fall through to
// freeModeData.
void LevelManger::SelectLevel() {
    const LevelSelection selection = CurrentSelection();
    const GameMode& mode = selection.mode();
    if (!mode.IsKnown()) {
        world().log().Warningf("LevelManger: unknown mode \"{}\" in \"Mode\"; playing the free level",
                               mode.Literal());
    } else if (mode.HasLevelTable() && selection.levelCount() == 0) {
        world().log().Errorf("LevelManger: the level table of mode \"{}\" is empty; fill it in the scene",
                             mode.Literal());
    }
    // currentLevel is not written on this path, so it says nothing about the free level.
    if (selection.PlaysFreeLevel()) {
        currentLevelData = freeModeData;
    } else {
        const size_t index = selection.TableIndex();
        // Stored level 3 in a table of ten gives index 2. The record is copied, so later changes
        // to the table do not reach currentLevelData.
        GameController::currentLevel = static_cast<int>(index);
        currentLevelData = (mode.IsCareer() ? levelWiseDatas : parkingLevelData)[index];
    }
}

void LevelManger::PlaceBus() {
    engine::GameObject* start = currentLevelData.playerPosition.Get();
    // Instance is used unchecked because Awake, the only caller, returns early when there is no
    // registry.
    engine::GameObject* bus = GameObjectsContainer::Instance->playerObj.Get();
    if (!start || !bus) return;
    const glm::vec3 position = start->transform.position();
    const glm::quat rotation = start->transform.rotation();
    bus->transform.SetPositionAndRotation(position, rotation);
    // The physics body is moved along with the transform, so that both hold the same pose.
    if (auto* body = bus->GetComponent<engine::RigidBody>()) body->Teleport(position, rotation);
}

void LevelManger::Start() {
    // Stored 0 means the steering wheel; any other value means the arrows.
    isSteering = PrefsManager::GetControlls() == 0;
    ApplyControls();
}

void LevelManger::ChangeControl() {
    ButtonSFX();
    isSteering = !isSteering;
    ApplyControls();
    PrefsManager::SetControlls(isSteering ? 0 : 1);
}

void LevelManger::ApplyControls() {
    if (UIManagerObject* ui = UIManagerObject::instance) {
        SetShown(ui->SteeringCon, isSteering);
        SetShown(ui->ArrowCon, !isSteering);
        // The two switch buttons run opposite to the controls: the arrow button shows while the
        // wheel is in use, and the other way round.
        SetShown(ui->ArrowBtn, isSteering);
        SetShown(ui->SteeringWheelBtn, !isSteering);
    }
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* bus = container ? container->playerObj.Get() : nullptr;
    if (auto* input = bus ? bus->GetComponent<engine::VehiclePlayerInput>() : nullptr)
        input->SetSteeringWheelMode(isSteering);
}

void LevelManger::AddCoins(int coinsToAdd) {
    coinsCounter = SaturatingAdd(coinsCounter, coinsToAdd);
    if (UIManagerObject::instance) UIManagerObject::instance->UpdateCoinValue(coinsCounter);
    // Adds just the new coins to the store; adding coinsCounter would bank earlier pick-ups again.
    if (PrefsManager::GetGameMode().IsFree()) PrefsManager::AddCoinsValue(coinsToAdd);
}

void LevelManger::AlwaysResetCamera() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* start = currentLevelData.playerPosition.Get();
    if (!container || !container->MainCamera || !start) return;
    // The offset ignores the start point's rotation: a start at (100, 2, 50) puts the camera at
    // (100, 12, 45).
    container->MainCamera->transform.SetPosition(start->transform.position() + glm::vec3(0.0f, 10.0f, -5.0f));
}

void LevelManger::SetAngle() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    SetShown(container->MainCamera, true);
    engine::GameObject* bus = container->playerObj.Get();
    if (auto* view = bus ? bus->GetComponent<VehicleViewConfig>() : nullptr) view->SetCameraSettings();
}

void LevelManger::ButtonSFX() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->click);
}

void LevelManger::RespawnNow() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* bus = container ? container->playerObj.Get() : nullptr;
    if (!bus) return;

    const CheckpointController* chain = GameObjectsContainer::checkCon;
    engine::GameObject* spot = currentLevelData.playerPosition.Get();
    if (chain && chain->CheckpointId > 0) {
        // CheckpointId counts from 1 here: with 3 reached, the spot comes from list entry 2. An id
        // past the list or an empty entry keeps the level's start.
        const size_t reached = static_cast<size_t>(chain->CheckpointId - 1);
        if (reached < chain->CheckpointsList.size() && chain->CheckpointsList[reached])
            spot = &chain->CheckpointsList[reached]->RespawnSpot();
    }
    if (spot) {
        const glm::vec3 position = spot->transform.position();
        const glm::quat rotation = spot->transform.rotation();
        bus->transform.SetPositionAndRotation(position, rotation);
        // The teleport also stops the bus, however fast it was falling.
        if (auto* body = bus->GetComponent<engine::RigidBody>()) body->Teleport(position, rotation);
    }

    UIManagerObject* ui = UIManagerObject::instance;
    // Read before HideLevelFail, so the answer does not depend on what closing the panel does to
    // the reason.
    const bool timeRanOut = ui && ui->LevelFailReason == 2;
    if (ui) ui->HideLevelFail();
    if (auto* view = bus->GetComponent<VehicleViewConfig>()) view->SetCameraSettings();
    if (timeRanOut && container->timeCon) {
        container->timeCon->TimeReward();
        // The countdown can run out again: the next time-out fails the level once more.
        TimeController::isTimeOver = false;
    }
}

void LevelManger::OnScore() {
    if (UIManagerObject::instance) SetShown(UIManagerObject::instance->pointcounter, true);
}

}  // namespace trailbus
