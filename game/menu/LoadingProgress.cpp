/*
 * Counts loadingProgress up in Update from the zero that OnEnable sets, and ends by running
 * EndEvent and deactivating its own object. Activating the object again restarts the count and
 * rearms the end through Once.
 */
#include "game/menu/LoadingProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>
#include <string>

namespace trailbus {

LoadingProgress* LoadingProgress::loadingProg = nullptr;

LoadingProgress::LoadingProgress() {
    loadingProg = this;
}

LoadingProgress::~LoadingProgress() {
    if (loadingProg == this) loadingProg = nullptr;
}

void LoadingProgress::OnEnable() {
    // Progress uses scaled time, so a time scale left at 0 would keep the bar from moving.
    world().time().SetTimeScale(1.0f);
    Once = false;
    if (slider) slider->SetValue(0.0f);
    if (ShowLoadingAmount) ShowLoadingAmount->text = "0%";
    loadingProgress = 0.0f;
}

void LoadingProgress::Update() {
    loadingProgress += world().time().deltaTime() * static_cast<float>(loadingSpeed);
    // Exactly 100 still draws a full bar; the end comes on a later frame that goes past it. The
    // text rounds down, so 42.9 reads "42%".
    if (loadingProgress <= 100.0f) {
        if (slider) slider->SetValue(loadingProgress / 100.0f);
        if (ShowLoadingAmount)
            ShowLoadingAmount->text = std::to_string(static_cast<int>(std::floor(loadingProgress))) + "%";
        return;
    }
    if (Once) return;
    // Progress stays above 100, so without this flag a further Update would run the callbacks
    // again.
    Once = true;
    EndEvent.Invoke();
    gameObject().SetActive(false);
}

void LoadingProgress::EndEventListener(std::function<void()> callback) {
    gameObject().SetActive(true);
    // Earlier callbacks are dropped, so one caller's end action does not run at the end of
    // another's loading.
    EndEvent.RemoveAllListeners();
    EndEvent.AddListener(std::move(callback));
}

}  // namespace trailbus
