/*
 * Start publishes this component's profile in the static one, then sets up a camera. With a
 * container present that is its MainCamera, fog included, through managePostEffect; without one it
 * is a camera on this object, which gets the effect alone. AddEffect reads the static profile, so
 * Start stores it before anything else.
 */
#include "game/ui/PostEffectActivater.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

std::shared_ptr<const engine::PostEffectProfile> PostEffectActivater::profile;

namespace {

void SetFog(engine::World& world, bool on) {
    if (auto* settings = world.FindObjectOfType<engine::RenderSettings>(true)) settings->fog = on;
}

}  // namespace

PostEffectActivater::~PostEffectActivater() {
    // The static profile is dropped only while it is still this one's, so a different profile
    // stored later by another activater survives.
    if (profile == effectProfile) profile.reset();
}

void PostEffectActivater::managePostEffect(engine::GameObject& camera) {
    if (PrefsManager::IsHighEnd() <= 0) {
        SetFog(camera.world(), false);
        return;
    }
    SetFog(camera.world(), !LevelManger::currentLevelData.isRainLevel);
    AddEffect(camera);
}

void PostEffectActivater::AddEffect(engine::GameObject& camera) {
    // Setting up the same camera twice adds no second effect, and the existing one keeps its
    // settings.
    if (camera.GetComponent<engine::PostEffect>()) return;
    auto& effect = camera.AddComponent<engine::PostEffect>();
    effect.profile = profile;
    effect.quality = engine::PostEffectQuality::Basic;
    effect.depthTexture = false;
}

void PostEffectActivater::Start() {
    profile = effectProfile;
    if (GameObjectsContainer* container = GameObjectsContainer::Instance) {
        if (container->MainCamera) managePostEffect(*container->MainCamera);
        // Leaves even when the container has no MainCamera: this object's own camera is the choice
        // only without a container.
        return;
    }
    if (gameObject().GetComponent<engine::Camera>()) AddEffect(gameObject());
}

}  // namespace trailbus
