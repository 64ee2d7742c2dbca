/*
 * Static helpers that other level code calls to freeze and release the bus, to bracket staged
 * scenes and to switch the sound. They look the bus and the shared objects up in the registry on
 * each call and skip what it does not hold. A scene is bracketed by ManageUIDuringCutscene(false)
 * and later (true); the second call also starts WaitForRigid on Instance, which ends in
 * SetRigidConstraint(0) once the throttle is used.
 */
#include "game/level/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/TimeController.h"
#include "game/menu/SoundManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

namespace trailbus {

GameController* GameController::Instance = nullptr;
int GameController::currentLevel = 0;
int GameController::currentPlayer = 0;

namespace {

// Null when there is no registry or no bus in it, so callers test a single pointer.
engine::GameObject* Bus() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->playerObj.Get() : nullptr;
}

// Reverse throttle counts too, as the test is for non-zero. The bus is looked up afresh on each
// poll, and a missing bus reads as no throttle.
bool ThrottleGiven() {
    engine::GameObject* bus = Bus();
    auto* controller = bus ? bus->GetComponent<engine::VehicleController>() : nullptr;
    return controller && controller->throttleInput != 0.0f;
}

}  // namespace

GameController::GameController() {
    Instance = this;
}

GameController::~GameController() {
    // A newer controller has already taken over Instance in its constructor; the old one must then
    // leave the level and bus indexes alone.
    if (Instance != this) return;
    Instance = nullptr;
    // The level and bus in play belong to this load of the level; the next load's level manager
    // sets them again when it wakes.
    currentLevel = 0;
    currentPlayer = 0;
}

void GameController::SetRigidConstraint(int con) {
    engine::GameObject* bus = Bus();
    auto* body = bus ? bus->GetComponent<engine::RigidBody>() : nullptr;
    if (!body) return;
    if (con == 0) {
        body->constraints = engine::RigidbodyConstraints::None;
        body->isKinematic = false;
    } else if (con == -1) {
        // The assignment replaces the whole constraint set, so earlier rotation freezes are
        // dropped. isKinematic stays as it is; only 0 clears it.
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;
    }
}

engine::Routine GameController::WaitForRigid() {
    co_await engine::WaitUntil([] { return ThrottleGiven(); });
    SetRigidConstraint(0);
}

void GameController::ManageUIDuringCutscene(bool toggle) {
    if (UIManagerObject* ui = UIManagerObject::instance) {
        // The stages' scenes hide the driving controls with the buttons: nothing is steered then.
        if (ui->controllButton) ui->controllButton->SetActive(toggle);
        if (ui->drivingControlsCanvas) ui->drivingControlsCanvas->SetActive(toggle);
        // The layer flag has the opposite sense: toggle true means driving, so the staged scene is
        // over.
        ui->layers.SetStagedScene(StagedScene::StageScene, !toggle);
    }
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    if (container->vehicleProp && container->vehicleProp->Arrow)
        container->vehicleProp->Arrow->SetActive(toggle);
    if (container->timeCon) container->timeCon->isTimerOn = toggle;
    // Hiding ends here without freezing the bus; a scene that needs it held must call
    // SetRigidConstraint(-1) itself.
    if (!toggle) return;
    if (container->MainCamera) MakeSkyCamChild(*container->MainCamera);
    if (Instance) Instance->StartCoroutine(WaitForRigid());
}

void GameController::MakeSkyCamChild(engine::GameObject& parent) {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    if (container->rainParticles) container->rainParticles->SetParent(&parent);
    if (engine::GameObject* sky = container->SkyDomeCam.Get()) {
        sky->SetParent(&parent);
        // Set after SetParent, because both values are relative to the new parent; the quaternion
        // is the identity, w first.
        sky->transform.SetLocalPosition(glm::vec3(0.0f));
        sky->transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void GameController::ManageSounds(bool sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->MuteSound(!sound);
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    // The bus's engine sound is the audio source on its root.
    if (auto* engineSound =
            container->playerObj ? container->playerObj->GetComponent<engine::AudioSource>() : nullptr)
        engineSound->SetEnabled(sound);
    if (container->rainAudio) container->rainAudio->SetEnabled(sound);
    if (container->thunderSFX) container->thunderSFX->SetEnabled(sound);
}

void GameController::ButtonSFX() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->click);
}

void GameController::ChangeCameraProperties(engine::Camera& camera, engine::CameraClearFlags clearFlags) {
    camera.clearFlags = clearFlags;
}

}  // namespace trailbus
