/*
 * Fills a loading image for a limited time after its object is shown, using a points counter as
 * the clock, and resets both when the object hides so the next showing starts from empty.
 */
#include "game/menu/FilledLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace trailbus {

namespace {
constexpr float kPointsPerSecond = 60.0f;
constexpr float kFillPerSecond = 20.0f / 200.0f;
}  // namespace

void FilledLoading::Start() {
    world().time().SetTimeScale(1.0f);
}

void FilledLoading::OnEnable() {
    engine::GameObject* first = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    image = first ? first->GetComponent<engine::Image>() : nullptr;
}

void FilledLoading::Update() {
    // At 60 points per second an endpoint of 50 is passed after about 0.83 seconds, by which time
    // the fill has gained about 0.083.
    if (stratpoint >= endpoint) return;
    const float dt = world().time().deltaTime();
    stratpoint += kPointsPerSecond * dt;
    if (image) image->SetFillAmount(image->fillAmount() + dt * kFillPerSecond);
}

void FilledLoading::OnDisable() {
    if (image) image->SetFillAmount(0.0f);
    stratpoint = 0.0f;
}

}  // namespace trailbus
