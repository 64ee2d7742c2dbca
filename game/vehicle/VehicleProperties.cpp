/*
 * Compares the other object's tag on each trigger contact and acts on the HUD, the sounds, the
 * follow camera or the bus's own parts. Some contacts leave state for later calls: an obstacle hit
 * hands the obstacle to Update, which blinks it, and mud changes the drags that Start has saved
 * for the way out. Finish and tow share one flag, so either holds the other off until a tow volume
 * is left.
 */
#include "game/vehicle/VehicleProperties.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/manageTow.h"
#include "game/menu/SoundManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/EnableEffect.h"
#include "game/vehicle/VehicleCameraController.h"

#include <algorithm>

namespace trailbus {

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kBlinkSeconds = 0.5f;
constexpr float kTunnelCameraHeight = 4.5f;
constexpr float kOpenCameraHeight = 6.0f;

VehicleCameraController* FollowCamera() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->vehicleCameraCon.Get() : nullptr;
}

}  // namespace

void VehicleProperties::OnlyOpenGate() {
    SetDoor(true);
}

void VehicleProperties::OnlyCloseGate() {
    SetDoor(false);
}

// Writes both bools at once, each the opposite of the other, so an old "open" is never left
// standing beside a new "close".
void VehicleProperties::SetDoor(bool open) {
    if (!DoorAnimated) return;
    if (auto* animator = DoorAnimated->GetComponent<engine::Animator>()) {
        animator->SetBool("open", open);
        animator->SetBool("close", !open);
    }
}

void VehicleProperties::UpdateWeight() {
    if (UIManagerObject::instance && UIManagerObject::instance->IncreaseWeight) {
        UIManagerObject::instance->IncreaseWeight->SetActive(false);
    }
}

void VehicleProperties::Start() {
    if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
        _drag = body->drag;
        _angularDrag = body->angularDrag;
    }
    if (SittingPropCivilian) SittingPropCivilian->SetActive(false);
    if (SittingPropConstructionWorker) SittingPropConstructionWorker->SetActive(false);
    if (SittingPropCivilian && LevelManger::currentLevelData.isNPCsitting)
        SittingPropCivilian->SetActive(true);

    // The engine has no copying of objects, so the registry's one effect moves onto this bus.
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (container && container->coinEffectPrefab && coinEffectPosition) {
        coinEffect = container->coinEffectPrefab;
        coinEffect->SetParent(coinEffectPosition.Get(), false);
        coinEffect->transform.SetLocalPosition(glm::vec3(0.0f));
        coinEffect->transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void VehicleProperties::Update() {
    if (!loopColor || !col) return;
    // Real time, so the obstacle keeps blinking behind the fail panel, which all but stops the clock.
    counter += world().time().unscaledDeltaTime();
    // Starting again from zero drops the overshoot: 0.48 s plus a 0.03 s frame makes one change
    // and loses 0.01 s.
    if (counter >= kBlinkSeconds) {
        BlinkObstacle();
        counter = 0.0f;
    }
}

// An obstacle of any colour but red turns red first, then alternates with white. The exact
// comparison holds because that red was assigned from the same constant.
void VehicleProperties::BlinkObstacle() {
    auto* mesh = col->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (mesh) mesh->color = mesh->color == kRed ? kWhite : kRed;
}

void VehicleProperties::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    const std::string& tag = object.tag;
    UIManagerObject* ui = UIManagerObject::instance;

    if (tag == "Failed") {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->cardrownSound);
        if (ui) ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
        if (VehicleCameraController* camera = FollowCamera()) camera->SetTargetNull(0.6f);
        DisablePlayerInput();
    }
    if (tag == "Finish" && IsOnce) {
        IsOnce = false;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayBubbleSound();
        if (VehicleCameraController* camera = FollowCamera()) camera->AutoRotate = true;
        if (ui) ui->ShowLevelCompleteAfter(4.0f);
        if (auto* effect = object.GetComponent<EnableEffect>()) effect->ManageFinishEffect(false);
    }
    if (tag == "coin") {
        // Switching off first gives each coin a fresh activation, even while the effect is still
        // on from the last one.
        if (coinEffect) {
            coinEffect->SetActive(false);
            coinEffect->SetActive(true);
        }
        if (LevelManger::instance) LevelManger::instance->AddCoins(100);
        world().Destroy(object);
    }
    if (tag == "Boost" && ui && ui->boostButton) ui->boostButton->SetActive(true);
    if (tag == "water" && waterEffect) waterEffect->SetActive(true);
    if (tag == "Mud") {
        if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
            body->drag = 2.0f;
            body->angularDrag = 1.0f;
        }
    }
    // Repeated contacts before an exit count once, which keeps the odd and even count in
    // EnterTunnel in step.
    if (tag == "Tunnel" && !boolTun) EnterTunnel();
    if (tag == "cone" && !Once) HitObstacle(other);
    if (tag == "Tow" && IsOnce) {
        IsOnce = false;
        if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(false);
        if (auto* effect = object.GetComponent<EnableEffect>()) effect->ManageFinishEffect(false);
        if (auto* tow = object.GetComponent<manageTow>()) tow->InitTow();
    }
}

void VehicleProperties::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "water" && waterEffect) waterEffect->SetActive(false);
    if (tag == "Mud") {
        if (auto* body = gameObject().GetComponent<engine::RigidBody>()) {
            body->drag = _drag;
            body->angularDrag = _angularDrag;
        }
    }
    if (tag == "Tunnel" && boolTun) boolTun = false;
    if (tag == "Tow") IsOnce = true;
}

void VehicleProperties::DisablePlayerInput() {
    if (auto* input = gameObject().GetComponentInChildren<engine::VehiclePlayerInput>(true))
        input->SetEnabled(false);
}

// Tunnel contacts alternate: the first lowers the camera from 6 to 4.5, the second raises it back,
// the third lowers it again.
void VehicleProperties::EnterTunnel() {
    boolTun = true;
    ++tun;
    // CameraHeight is the height of the chase, so the move needs the chase mode.
    if (VehicleCameraController* camera = FollowCamera())
        camera->mode = VehicleCameraController::Mode::SmoothFollow;
    // Both routines count in elapsedTime and write the same height, so two together would run the
    // clock at double speed. A new move begins at its own start height, not at the height reached.
    StopCoroutine(routine);
    StopCoroutine(routine1);
    if (tun % 2 == 1) {
        routine1 = StartCoroutine(ChangeCameraHeight(kOpenCameraHeight, kTunnelCameraHeight));
    } else {
        routine = StartCoroutine(ChangeCameraHeight(kTunnelCameraHeight, kOpenCameraHeight));
    }
}

void VehicleProperties::HitObstacle(engine::Collider& cone) {
    col = &cone;
    Once = true;
    UIManagerObject* ui = UIManagerObject::instance;
    if (ui) ui->HideGamePlay(true);
    // Goes off before the view is placed below, as its late step could otherwise move the camera
    // away again.
    if (VehicleCameraController* camera = FollowCamera()) camera->SetEnabled(false);

    // From above and beyond the obstacle, looking back past it towards the bus.
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (container && container->MainCamera) {
        const glm::vec3 bus = transform().position();
        const glm::vec3 obstacle = cone.transform().position();
        engine::Transform& view = container->MainCamera->transform;
        // Doubling the offset puts the obstacle midway in plan: bus (0, 0, 0) and obstacle (3, 1,
        // 4) give a camera at (6, 10, 8). The height counts from the bus.
        view.SetPosition(
            {bus.x + 2.0f * (obstacle.x - bus.x), bus.y + 10.0f, bus.z + 2.0f * (obstacle.z - bus.z)});
        view.LookAt(obstacle);
    }
    if (ui) ui->ShowLevelFailAfter(5.0f, "HINT : Avoid Hitting Obstacles", 4);

    // Lets Update start blinking. The counter has stood at zero until now, so the first change
    // comes after half a real second.
    loopColor = true;
    if (auto* animator = cone.gameObject().GetComponentInParent<engine::Animator>())
        animator->SetEnabled(false);
    cone.SetEnabled(false);
}

engine::Routine VehicleProperties::ChangeCameraHeight(float from, float to) {
    elapsedTime = 0.0f;
    waitTime = 5.0f;
    // At 2.5 of 5, t is 0.5 and a move from 6 to 4.5 stands at 5.25. The camera is looked up again
    // each frame because it may go away while the routine waits.
    while (elapsedTime < waitTime) {
        const float t = std::clamp(elapsedTime / waitTime, 0.0f, 1.0f);
        if (VehicleCameraController* camera = FollowCamera()) camera->CameraHeight = from + (to - from) * t;
        elapsedTime += world().time().deltaTime() * 3.0f;
        co_await engine::WaitForEndOfFrame{};
    }
    // The loop's last step has t below 1, so the end height is set outright.
    if (VehicleCameraController* camera = FollowCamera()) camera->CameraHeight = to;
}

}  // namespace trailbus
