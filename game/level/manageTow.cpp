/*
 * Hitches a trailer to the bus in a chain of three steps: InitTow gives the fader a listener and
 * shows it, the listener calls StartTow, and StartTow moves the bus before AddRigidBody joins the
 * trailer to it. The move comes first so that the joint is made where the bus will stand. Without
 * a fader the chain does not begin.
 */
#include "game/level/manageTow.h"

#include "engine/physics/ConfigurableJoint.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/StageBus.h"
#include "game/ui/FadingUI.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

void manageTow::InitTow() {
    UIManagerObject* ui = UIManagerObject::instance;
    engine::GameObject* fader = ui ? ui->fadingObj.Get() : nullptr;
    if (!fader) return;
    if (auto* fading = fader->GetComponent<FadingUI>()) {
        // The listener holds a Ref, not a bare pointer, so a stage destroyed before the call is
        // skipped.
        fading->DuringListener([self = engine::Ref<manageTow>(*this)] {
            if (manageTow* live = self.Get()) live->StartTow();
        });
    }
    fader->SetActive(true);
}

void manageTow::StartTow() {
    startEvent.Invoke();
    if (engine::RigidBody* body = StageBus::Body(); body && playerPosition) {
        body->isKinematic = true;
        body->Teleport(playerPosition->transform.position(), playerPosition->transform.rotation());
    }
    if (UIManagerObject* ui = UIManagerObject::instance) ui->HideGamePlay(true);
    AddRigidBody();
}

void manageTow::AddRigidBody() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (container && container->vehicleCameraCon)
        container->vehicleCameraCon->defaultCameraDistance = kTowingCameraDistance;
    engine::GameObject* bus = StageBus::Active();
    engine::RigidBody* busBody = StageBus::Body();
    if (!rigid || !bus || !busBody) return;

    engine::Transform& trailer = rigid->transform();
    trailer.gameObject().SetParent(bus, true);
    const glm::vec3 angles = glm::degrees(glm::eulerAngles(trailer.localRotation()));
    // The angles are relative to the bus by now, so zeroing z removes the trailer's roll against
    // it.
    trailer.SetLocalRotation(engine::Transform::FromEuler({angles.x, angles.y, 0.0f}));
    if (auto* joint = trailer.gameObject().GetComponent<engine::ConfigurableJoint>()) {
        joint->connectedBody = *busBody;
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = kHitch;
    }
    // Released last, so physics does not move the trailer before the joint is set up.
    rigid->isKinematic = false;
}

}  // namespace trailbus
