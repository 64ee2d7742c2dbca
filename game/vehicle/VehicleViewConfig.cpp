#include "game/vehicle/VehicleViewConfig.h"

#include "engine/vehicle/VehiclePlayerInput.h"
#include "game/level/GameObjectsContainer.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

void VehicleViewConfig::SetCameraSettings() {
    // A fall switched the input off; the respawn hands the bus back to the player.
    if (auto* input = gameObject().GetComponentInChildren<engine::VehiclePlayerInput>(true))
        input->SetEnabled(true);
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container || !container->vehicleCameraCon) return;
    // An obstacle hit switched the whole follow camera off; the respawn gives it back too.
    container->vehicleCameraCon->SetEnabled(true);
    container->vehicleCameraCon->CancelInvoke();
    ApplyToCamera();
}

void VehicleViewConfig::SetCameraFar() {
    ApplyToCamera();
}

void VehicleViewConfig::ApplyToCamera() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container || !container->vehicleCameraCon) return;
    VehicleCameraController& camera = *container->vehicleCameraCon;
    camera.target = lookAtPoint ? lookAtPoint : engine::Ref<engine::GameObject>(&gameObject());
    camera.targetFixedPosition = driverView;
    camera.smoothFollowSettings.rotationDamping = viewDamping;
    camera.orbitSettings.minDistance = viewMinDistance;
    camera.orbitSettings.minVerticalAngle = viewMinHeight;
    camera.CameraDistance = chaseDistance;
    camera.defaultCameraDistance = chaseDistance;
    camera.ResetSmoothFollow();
}

}  // namespace trailbus
