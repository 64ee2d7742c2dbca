/*
 * Fires scene events on trigger enter and exit if the other collider's object, or its body's
 * object, has the tag.
 */
#include "engine/physics/TriggerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

bool TriggerEvents::Tagged(const Collider& other) const {
    if (other.gameObject().CompareTag(tag)) return true;
    // Lets an untagged child collider count through its tagged body.
    const RigidBody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag(tag);
}

void TriggerEvents::OnTriggerEnter(Collider& other) {
    if (Tagged(other)) onEnter.Invoke();
}

void TriggerEvents::OnTriggerExit(Collider& other) {
    if (Tagged(other)) onExit.Invoke();
}

}  // namespace engine
