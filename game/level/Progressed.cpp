/*
 * Turns the bus's first entry into a trigger volume into one step of the objective tracker, hides
 * the marker's Camera object at once and shows its effect half a second later. Later entries are
 * ignored.
 */
#include "game/level/Progressed.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/ObjectiveHandler.h"

namespace trailbus {

namespace {

constexpr float kEffectDelay = 0.5f;

// The collider hit may sit on an untagged child object, so the object of the rigid body it belongs
// to is checked too.
bool Tagged(const engine::Collider& other, const std::string& tag) {
    if (other.gameObject().CompareTag(tag)) return true;
    const engine::RigidBody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag(tag);
}

}  // namespace

void Progressed::OnTriggerEnter(engine::Collider& other) {
    if (!firsttime || !Tagged(other, tagGame)) return;
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance) objectives->Progressed();
    firsttime = false;
    Invoke("ShowEffect", kEffectDelay, [this] {
        if (ParticalVfx) ParticalVfx->SetActive(true);
    });
    if (Camera) Camera->SetActive(false);
}

}  // namespace trailbus
