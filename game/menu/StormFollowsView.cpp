#include "game/menu/StormFollowsView.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/GameController.h"

namespace trailbus {

namespace {

constexpr uint32_t kSceneLayerBit = 1u;  // the layer of the level itself, which every view draws

bool Shows(const engine::GameObject* holder) {
    if (!holder || !holder->ActiveInHierarchy()) return false;
    const auto* camera = holder->GetComponent<engine::Camera>();
    return camera && camera->IsActiveAndEnabled();
}

// The camera drawn last among those that draw the level: the one the player sees.
engine::Camera* ViewInUse(const engine::World& world) {
    engine::Camera* view = nullptr;
    for (engine::Camera* camera : world.FindObjectsOfType<engine::Camera>()) {
        if (!camera->IsActiveAndEnabled() || !(camera->cullingMask & kSceneLayerBit)) continue;
        if (!view || camera->depth >= view->depth) view = camera;
    }
    return view;
}

}  // namespace

void StormFollowsView::LateUpdate() {
    if (!SkyDomeCam || !CloudySkyDome || !CloudySkyDome->ActiveSelf()) return;
    if (Shows(SkyDomeCam->parent())) return;
    engine::Camera* view = ViewInUse(world());
    if (!view) return;
    view->clearFlags = engine::CameraClearFlags::Depth;
    GameController::MakeSkyCamChild(view->gameObject());
}

}  // namespace trailbus
