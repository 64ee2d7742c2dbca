#include "game/menu/SceneSwitcher.h"

#include "engine/core/World.h"

#include <cmath>
#include <string>

namespace trailbus {

namespace {
constexpr float kAuthoredSpeedSeconds = 1.0f;
constexpr float kAlmostFull = 0.95f;
}  // namespace

void SceneSwitcher::Start() {
    routine = StartCoroutine(SwitchWhenFull());
}

engine::Routine SceneSwitcher::SwitchWhenFull() {
    co_await engine::WaitForSeconds(kAuthoredSpeedSeconds);
    manageSpeed(slowDown_);
    co_await engine::WaitUntil([this] { return Fill() >= kAlmostFull; });
    barAlmostFull.Invoke();
    co_await engine::WaitUntil([this] { return Fill() >= 1.0f; });
    // The routine ends here, so the load is started exactly once.
    world().scenes().LoadSceneAsync(sceneName);
}

void SceneSwitcher::manageSpeed(float value) {
    if (anim) anim->SetFloat(speedMultiplier, 1.0f / value);
}

void SceneSwitcher::ShowProgress() {
    // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
    if (loaderText)
        loaderText->text = std::to_string(static_cast<int>(std::nearbyint(Fill() * 100.0f))) + "%";
}

float SceneSwitcher::Fill() const {
    return loaderFill ? loaderFill->fillAmount() : 0.0f;
}

}  // namespace trailbus
