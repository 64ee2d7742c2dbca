/*
 * Stages a short photo moment when the player's bus enters the volume. OnTriggerEnter slows time,
 * switches to the photo camera and hides the driving HUD, then schedules OffCameraShutter, which
 * undoes each of these and reports the checkpoint.
 */
#include "game/level/ScreenShotTaker.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/level/GameController.h"
#include "game/level/LevelManger.h"
#include "game/level/StageBus.h"
#include "game/ui/PostEffectActivater.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

constexpr float kSlowMotion = 0.15f;
constexpr float kShutterSeconds = 0.4f;  // of game time

}  // namespace

void ScreenShotTaker::OnEnable() {
    if (cam) PostEffectActivater::managePostEffect(*cam);
}

void ScreenShotTaker::OnTriggerEnter(engine::Collider& other) {
    if (!StageBus::IsPlayer(other)) return;
    world().time().SetTimeScale(kSlowMotion);
    if (cam) {
        cam->SetActive(true);
        // On rain levels the photo camera is set to clear depth only, and the sky camera is
        // attached to it.
        if (LevelManger::currentLevelData.isRainLevel) {
            if (auto* camera = cam->GetComponent<engine::Camera>())
                GameController::ChangeCameraProperties(*camera, engine::CameraClearFlags::Depth);
            GameController::MakeSkyCamChild(*cam);
        }
    }
    GameController::ManageUIDuringCutscene(false);
    if (UIManagerObject* ui = UIManagerObject::instance) {
        ui->HideGamePlay(false);
        ui->PlayCameraShutter();
    }
    // The delay counts slowed time: 0.4 / 0.15 gives about 2.7 real seconds.
    Invoke("OffCameraShutter", kShutterSeconds, [this] { OffCameraShutter(); });
    // Removing the box keeps the spot from firing a second time.
    if (auto* volume = gameObject().GetComponent<engine::BoxCollider>()) world().Destroy(*volume);
}

void ScreenShotTaker::OffCameraShutter() {
    world().time().SetTimeScale(1.0f);
    if (cam) cam->SetActive(false);
    if (checkpoint) checkpoint->manageCheckpoint();
    UIManagerObject* ui = UIManagerObject::instance;
    if (ui && ui->cameraShutter) ui->cameraShutter->SetActive(false);
    GameController::ManageUIDuringCutscene(true);
    if (ui) ui->ShowGamePlay();
}

}  // namespace trailbus
