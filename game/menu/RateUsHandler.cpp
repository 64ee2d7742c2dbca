/*
 * Carries a rating from the star button to the closed panel. FillImage reports the choice and
 * starts the Stars coroutine, which lights the stars, pauses, stores the answer and hides the
 * panel. The single handle `starRoutine_` lets a new choice, NotNow or disabling cancel a run that
 * is still waiting.
 */
#include "game/menu/RateUsHandler.h"

#include "engine/core/World.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/RateUsManager.h"
#include "game/state/PrefsManager.h"
#include "services/telemetry/firebasecall.h"

#include <fmt/format.h>

#include <cmath>

namespace trailbus {

namespace {

constexpr float kStarSeconds = 0.25f;    // real seconds between stars
constexpr float kClosingSeconds = 1.0f;  // real seconds the choice is shown before the panel closes
constexpr float kGoodRating = 0.8f;      // four stars or more

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void RateUsHandler::FillImage(float fillAmount) {
    if (firebasecall::Instance)
        firebasecall::Instance->Event(fmt::format("RateUs_Stars_{:g}", fillAmount * 5.0f));
    // Without this, an earlier choice would go on lighting stars and store its own answer beside
    // the new one.
    StopCoroutine(starRoutine_);
    starRoutine_ = StartCoroutine(Stars(fillAmount));
}

engine::Routine RateUsHandler::Stars(float fillAmount) {
    // Halves go to the even neighbour.
    const int stars = static_cast<int>(std::nearbyint(fillAmount * 5.0f));
    // A fill of 0.6 gives three stars, and the panel closes after 3 * 0.25 + 1 = 1.75 seconds. The
    // kStars bound keeps the index inside the array for a fill above 1.
    for (int i = 0; i < stars && i < kStars; ++i) {
        SetShown(AllStars[static_cast<size_t>(i)], true);
        co_await engine::WaitForSecondsRealtime(kStarSeconds);
    }
    co_await engine::WaitForSecondsRealtime(kClosingSeconds);
    // Both branches store the answer; 0.8 also sends the event, while 0.6 goes through LetterClick
    // and so plays the click.
    if (fillAmount >= kGoodRating) {
        PrefsManager::SetRateUs(1);
        if (firebasecall::Instance) firebasecall::Instance->Event("RateUs_Panel_Opened");
    } else {
        LetterClick();
    }
    if (rateUsManager) SetShown(rateUsManager->RateUsPanel, false);
    SetShown(Hand, false);
}

void RateUsHandler::LetterClick() {
    ManageMainMenu::ButtonSFX();
    PrefsManager::SetRateUs(1);
}

void RateUsHandler::NotNow() {
    ManageMainMenu::ButtonSFX();
    // A choice still waiting would otherwise store its answer after the player declined.
    StopCoroutine(starRoutine_);
    if (rateUsManager) SetShown(rateUsManager->RateUsPanel, false);
}

void RateUsHandler::OnEnable() {
    for (const engine::Ref<engine::GameObject>& star : AllStars) SetShown(star, false);
    SetShown(Hand, true);
}

void RateUsHandler::OnDisable() {
    StopCoroutine(starRoutine_);
    starRoutine_ = {};
}

}  // namespace trailbus
