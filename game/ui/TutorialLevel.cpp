/*
 * Walks through the children of a holder object, with counter as the current step. Start arms a
 * wait, Update opens the holder and step 0 once the objective layer is closed, and each
 * ButtonClicked hides everything and schedules the next step. When counter reaches the number of
 * children, the holder stays closed.
 */
#include "game/ui/TutorialLevel.h"

#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

constexpr float kStepPause = 1.5f;
constexpr int kTouchPadStep = 2;
constexpr int kLastShownStep = 2;  // later steps are never shown
constexpr int kLevelThatFinishes = 3;

}  // namespace

engine::GameObject* TutorialLevel::Holder() const {
    return gameObject().GetChild(0);
}

int TutorialLevel::StepCount() const {
    engine::GameObject* holder = Holder();
    return holder ? holder->childCount() : 0;
}

void TutorialLevel::Start() {
    if (PrefsManager::GetCurrentLevel() != 1 || PrefsManager::GetTutorial() != 0 ||
        PrefsManager::GetGameMode().IsFree())
        return;
    // Zero also means there is no holder, so once past this check Update can use Holder() without
    // testing it.
    if (StepCount() == 0) return;
    if (TouchPad) TouchPad->SetActive(false);
    counter = 0;
    waitingForObjective_ = true;
}

void TutorialLevel::Update() {
    if (!waitingForObjective_ || UIManagerObject::ObjectiveLayerOpen()) return;
    // Cleared first so that the opening happens once; later steps come from ButtonClicked alone.
    waitingForObjective_ = false;
    Holder()->SetActive(true);
    ShowStep(0);
}

void TutorialLevel::ShowStep(int step) {
    if (engine::GameObject* shown = Holder() ? Holder()->GetChild(step) : nullptr) shown->SetActive(true);
}

void TutorialLevel::ButtonClicked() {
    ++counter;
    // The steps are hidden one by one as well as the holder, or the finished step would reappear
    // when the holder reopens.
    offitNow();
    engine::GameObject* holder = Holder();
    if (counter < StepCount()) {
        if (counter == kTouchPadStep && TouchPad) TouchPad->SetActive(true);
        if (holder) holder->SetActive(false);
        // The callback reads counter when it runs, not when it is scheduled, so it shows whichever
        // step is current by then.
        Invoke("ShowNextStep", kStepPause, [this] {
            if (engine::GameObject* later = Holder()) later->SetActive(true);
            // With five children, the third click makes counter 3: the holder reopens but no step
            // appears in it.
            if (counter <= kLastShownStep) ShowStep(counter);
        });
        return;
    }
    if (holder) holder->SetActive(false);
    if (PrefsManager::GetCurrentLevel() == kLevelThatFinishes) PrefsManager::SetTutorial(1);
}

void TutorialLevel::ShowAfterTime(float time) {
    Invoke("ButtonClicked", time, [this] { ButtonClicked(); });
}

void TutorialLevel::offitNow() {
    engine::GameObject* holder = Holder();
    if (!holder) return;
    for (engine::GameObject* step : holder->children()) step->SetActive(false);
}

}  // namespace trailbus
