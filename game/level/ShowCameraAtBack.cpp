#include "game/level/ShowCameraAtBack.h"

#include "engine/core/World.h"
#include "game/level/GameObjectsContainer.h"
#include "game/vehicle/VehicleCameraController.h"

namespace trailbus {

namespace {

constexpr float kStartAfter = 2.0f;
constexpr float kLowestBackValue = -2.5f;  // m/s of the camera's stand-in forward speed
constexpr float kLetGoAfter = 3.0f;

VehicleCameraController* FollowCamera() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->vehicleCameraCon.Get() : nullptr;
}

}  // namespace

void ShowCameraAtBack::OnEnable() {
    VehicleCameraController* camera = FollowCamera();
    if (!camera) return;
    camera->isShowBack = true;
    // The look back steers by a stand-in direction of travel, so the chase follows the travel
    // while the cue lasts, also where the scene has it follow the bus's heading.
    sceneFollowsVelocity_ = camera->smoothFollowSettings.followVelocity;
    camera->smoothFollowSettings.followVelocity = true;
}

void ShowCameraAtBack::Update() {
    const float frame = world().time().deltaTime();
    time += frame;
    VehicleCameraController* camera = FollowCamera();
    if (!camera || time <= kStartAfter || MakeFalse || camera->backValue <= kLowestBackValue) return;
    camera->backValue -= frame;
    // Scheduled by the first frame that lowers the value; later frames keep that one.
    if (!IsInvoking("MakeItDisable")) Invoke("MakeItDisable", kLetGoAfter, [this] { MakeItDisable(); });
}

void ShowCameraAtBack::MakeItDisable() {
    MakeFalse = true;
    VehicleCameraController* camera = FollowCamera();
    if (!camera) return;
    camera->isShowBack = false;
    camera->smoothFollowSettings.followVelocity = sceneFollowsVelocity_;
}

}  // namespace trailbus
