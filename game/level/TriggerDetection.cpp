/*
 * Runs a one-shot scripted pause when something enters the trigger volume. StageBus::IsPlayer
 * sorts the visitor: the player's bus hides the HUD and raises the scene's events until AfterDelay
 * brings driving back, while a PathWalker is held and released by a coroutine. Both routes switch
 * the volume off first, so whichever comes first uses it up for the other.
 */
#include "game/level/TriggerDetection.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/StageBus.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

constexpr float kWalkerHold = 2.0f;
constexpr float kWalkerEventDelay = 3.0f;

engine::PathWalker* WalkerOf(const engine::Collider& other) {
    if (auto* walker = other.gameObject().GetComponentInParent<engine::PathWalker>()) return walker;
    const engine::RigidBody* body = other.attachedRigidbody();
    return body ? body->gameObject().GetComponent<engine::PathWalker>() : nullptr;
}

}  // namespace

void TriggerDetection::OnTriggerEnter(engine::Collider& other) {
    if (StageBus::IsPlayer(other)) {
        // With ToggleObjOnEnable off the bus passes without using up the volume, which still waits
        // for a walker.
        if (!ToggleObjOnEnable || AnotherOnce) return;
        AnotherOnce = true;
        SwitchOffVolume();
        if (UIManagerObject* ui = UIManagerObject::instance) {
            ui->HideGamePlay(true);
            ui->layers.SetStagedScene(StagedScene::ScriptedPause, true);
        }
        HandleObjectsOnEnable.Invoke();
        if (ToggleObjAfterDelay) Invoke("AfterDelay", delay, [this] { AfterDelay(); });
        return;
    }
    if (engine::PathWalker* walker = WalkerOf(other)) {
        SwitchOffVolume();
        StartCoroutine(HoldWalker(engine::Ref<engine::PathWalker>(walker)));
    }
}

void TriggerDetection::AfterDelay() {
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowGamePlay();
    HandleObjectsAfterDelay.Invoke();
}

void TriggerDetection::SwitchOffVolume() {
    if (auto* volume = gameObject().GetComponent<engine::BoxCollider>()) volume->SetEnabled(false);
}

// Held, not switched off: a path walker switched on again would start its path over.
engine::Routine TriggerDetection::HoldWalker(engine::Ref<engine::PathWalker> walker) {
    if (walker) walker->Pause();
    co_await engine::WaitForSeconds(kWalkerHold);
    // The walker may be gone after the wait, so the reference is tested again; walkerEvent is
    // raised either way, 2 + 3 = 5 seconds after the entry.
    if (walker) walker->Resume();
    co_await engine::WaitForSeconds(kWalkerEventDelay);
    walkerEvent.Invoke();
}

}  // namespace trailbus
