/*
 * Releases a prepared group of rocks when the player's bus drives in, then clears them away;
 * OnTriggerEnter does all of it.
 */
#include "game/level/TriggerRock.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/StageBus.h"

namespace trailbus {

namespace {

constexpr float kRemoveAfter = 10.0f;
constexpr float kRemoveDelay = 5.0f;  // of the removal itself, so 15 s in all

}  // namespace

void TriggerRock::OnTriggerEnter(engine::Collider& other) {
    if (!StageBus::IsPlayer(other) || !stones) return;
    stones->SetActive(true);
    for (engine::GameObject* rock : stones->children()) {
        if (auto* body = rock->GetComponent<engine::RigidBody>()) {
            body->isKinematic = false;
            body->WakeUp();
        }
    }
    // Only the collider is destroyed, so the rocks are released once while this component stays to
    // run the timer below.
    if (auto* volume = gameObject().GetComponent<engine::BoxCollider>()) world().Destroy(*volume);
    Invoke("RemoveStones", kRemoveAfter, [this] {
        if (stones) world().Destroy(*stones, kRemoveDelay);
    });
}

}  // namespace trailbus
