/*
 * Invokes the point's event either from its own trigger or on a direct call, and picks the place
 * for a respawn.
 */
#include "game/level/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

engine::GameObject& Checkpoint::RespawnSpot() const {
    engine::GameObject& self = gameObject();
    return self.childCount() > 0 ? *self.GetChild(0) : self;
}

void Checkpoint::manageCheckpoint() {
    CheckpointActivated.Invoke();
    UIManagerObject* ui = UIManagerObject::instance;
    if (ui && ui->CheckpointText) {
        // Switching the notice off first gives it a fresh activation even when it is still shown.
        ui->CheckpointText->SetActive(false);
        ui->CheckpointText->SetActive(true);
    }
}

void Checkpoint::invokeCheckpoint() {
    CheckpointActivated.Invoke();
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (checkpointOnCollision && other.gameObject().CompareTag("Player")) manageCheckpoint();
}

}  // namespace trailbus
