#include "engine/physics/TriggerDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void TriggerDispatch::SendBoth(Phase phase, Collider& first, Collider& second) {
    Send(phase, first, second);
    Send(phase, second, first);
}

void TriggerDispatch::Send(Phase phase, Collider& self, Collider& other) {
    GameObject& own = self.gameObject();
    SendToObject(phase, own, other);
    if (self.body_ && &self.body_->gameObject() != &own) SendToObject(phase, self.body_->gameObject(), other);
}

void TriggerDispatch::SendToObject(Phase phase, GameObject& object, Collider& other) {
    // Components added by a callback are not awake yet and are skipped; none are removed during a
    // callback, since destruction waits for the end of the frame.
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        Component& component = *object.components()[i];
        if (!component.IsActiveAndEnabled() || component.IsDestroyed()) continue;
        switch (phase) {
            case Phase::Enter:
                component.OnTriggerEnter(other);
                break;
            case Phase::Stay:
                component.OnTriggerStay(other);
                break;
            case Phase::Exit:
                component.OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace engine
