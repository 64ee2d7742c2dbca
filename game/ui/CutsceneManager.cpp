/*
 * Hands the view from driving to a cutscene and back. OnEnable marks the staged scene and switches
 * the driving camera and traffic off; Start prepares the cutscene camera, bars, objective and
 * fade; OnDisable reverses the handover only when doDisable is set. The HUD, container and
 * controller are reached through static instances, and the work that needs one is skipped when it
 * is null.
 */
#include "game/ui/CutsceneManager.h"

#include "engine/core/GameObject.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/ui/FadingUI.h"
#include "game/ui/PostEffectActivater.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

constexpr float kObjectiveSeconds = 3.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The camera's object and its component are separate references, each switched only when it is
// set.
void SetDrivingCamera(GameObjectsContainer& container, bool on) {
    SetShown(container.MainCamera, on);
    if (container.mainCamera) container.mainCamera->SetEnabled(on);
}

}  // namespace

void CutsceneManager::Awake() {
    if (!cam) cam = gameObject().GetComponentInChildren<engine::Camera>(true);
}

void CutsceneManager::OnEnable() {
    if (UIManagerObject* ui = UIManagerObject::instance)
        ui->layers.SetStagedScene(StagedScene::Cutscene, true);
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    SetDrivingCamera(*container, false);
    SetShown(container->trafficParent, false);
    // On rain levels the camera clears depth only, so the picture already drawn stays behind its
    // own, and the sky camera is moved under it.
    if (LevelManger::currentLevelData.isRainLevel && cam) {
        cam->clearFlags = engine::CameraClearFlags::Depth;
        GameController::MakeSkyCamChild(cam->gameObject());
    }
}

void CutsceneManager::Start() {
    if (cam) PostEffectActivater::managePostEffect(cam->gameObject());
    if (UIManagerObject* ui = UIManagerObject::instance) {
        if (ui->cutsceneBar && !ui->cutsceneBar->ActiveSelf()) ui->cutsceneBar->SetActive(true);
        if (!CutsceneObjective.empty()) ui->ShowDialogAnim(CutsceneObjective, false, kObjectiveSeconds);
    }
    if (isFade) {
        if (isFadeDelay)
            Invoke("manageFade", delay, [this] { manageFade(); });
        else
            manageFade();
    }
    if (cam && GameController::Instance) {
        cam->farClipPlane = GameController::Instance->AllCameraFar;
        cam->cullingMask = GameController::Instance->cutsceneLayerMask;
    }
}

void CutsceneManager::OnDisable() {
    // Without doDisable the letterbox stays up for the cutscene that takes over.
    if (!doDisable) return;
    if (UIManagerObject* ui = UIManagerObject::instance) {
        SetShown(ui->cutsceneBar, false);
        ui->layers.SetStagedScene(StagedScene::Cutscene, false);
    }
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container) return;
    SetDrivingCamera(*container, true);
    SetShown(container->trafficParent, true);
}

void CutsceneManager::manageFade() {
    UIManagerObject* ui = UIManagerObject::instance;
    engine::GameObject* fader = ui ? ui->fadingObj.Get() : nullptr;
    auto* fading = fader ? fader->GetComponent<FadingUI>() : nullptr;
    if (!fading) return;
    // Handed over before the fader is shown, so the setting is in place when the fade starts.
    fading->doDisable = doDisable;
    fader->SetActive(true);
    // The callback holds a Ref, not a bare pointer, because the cutscene may be gone by the time
    // the screen is dark; Get then gives null and DuringFade is not raised.
    fading->DuringListener([self = engine::Ref<CutsceneManager>(*this)] {
        if (CutsceneManager* live = self.Get()) live->manageEvent();
    });
}

void CutsceneManager::manageEvent() {
    DuringFade.Invoke();
}

void CutsceneManager::ThisOff() {
    gameObject().SetActive(false);
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    // Done whatever doDisable says, so the sky camera returns to the driving camera even when
    // OnDisable left the rest as it was.
    if (container && container->MainCamera) GameController::MakeSkyCamChild(*container->MainCamera);
}

}  // namespace trailbus
