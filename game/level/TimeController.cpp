/*
 * Runs the level's countdown and its consequences. Start loads the time, and Update lowers it,
 * raises the warning in the last 15 seconds and calls Expire once it drops below zero. The reward
 * methods go through AddTime, which adds seconds and takes the warning down again.
 */
#include "game/level/TimeController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/level/LevelManger.h"
#include "game/menu/SoundManager.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace trailbus {

namespace {
constexpr float kWarningSeconds = 15.0f;
constexpr float kResultDelaySeconds = 2.0f;
constexpr glm::vec4 kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

bool TimeController::isTimeOver = false;

TimeController::~TimeController() {
    // The flag is about this level's countdown; the next level starts with its own.
    isTimeOver = false;
}

void TimeController::Start() {
    // The level data holds minutes: 1.5 becomes 90 seconds.
    timeToCompleteLevel = LevelManger::currentLevelData.timeToCompleteLevel * 60.0f;
    isTimeOver = false;
}

void TimeController::Update() {
    // The clock shows the time left as the frame began.
    const std::string clock = FormatClock(timeToCompleteLevel);

    // Stops by itself after the first step below zero, so the value overshoots by less than one
    // frame.
    if (timeToCompleteLevel >= 0.0f && isTimerOn) timeToCompleteLevel -= world().time().deltaTime();

    // isrewardAlready stays set once time has been added, so the warning is not given again after
    // a reward.
    if (timeToCompleteLevel <= kWarningSeconds && !isplayerwarning && !isrewardAlready) ShowWarning();

    // isTimeOver makes this happen once, although the time stays below zero in the following
    // frames.
    if (timeToCompleteLevel < 0.0f && !isTimeOver) Expire();

    if (timecounterText) timecounterText->text = clock;
}

void TimeController::ShowWarning() {
    SetClockColor(kWarningColor);
    SetPulse(true);
    if (getTimeButton) getTimeButton->SetActive(true);
    // While a panel is up the red clock is re-applied each frame and the warning counts as given
    // only once the panel has closed.
    const bool panelShown = UIManagerObject::instance && UIManagerObject::instance->isAnyPanel;
    if (panelShown) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTimmerSound();
    isplayerwarning = true;
}

void TimeController::Expire() {
    if (timecounterText) timecounterText->gameObject().SetActive(true);
    if (UIManagerObject* ui = UIManagerObject::instance) {
        // Free mode gets the time-up panel, while the other modes fail the level.
        if (PrefsManager::GetGameMode().IsFree())
            ui->ShowTimeUpAfter(kResultDelaySeconds);
        else
            ui->ShowLevelFailAfter(kResultDelaySeconds, "Time's up! You need to complete Level On Time.", 2);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->OffPlayTimmerSound();
    isTimeOver = true;
}

void TimeController::TimeReward() {
    AddTime(120.0f, false);
}

void TimeController::TimeReward60Sec() {
    AddTime(60.0f, true);
}

// The seconds are added to what is left: 10 s plus 120 s shows as 02:10. The warning's sound,
// pulse, colour and button are all undone here, so anything new that ShowWarning turns on needs
// its counterpart in this method.
void TimeController::AddTime(float seconds, bool closeTimeUp) {
    timeToCompleteLevel += seconds;
    if (SoundManager* sound = SoundManager::Instance()) sound->OffPlayTimmerSound();
    isrewardAlready = true;
    isplayerwarning = false;
    SetPulse(false);
    if (closeTimeUp && UIManagerObject::instance) UIManagerObject::instance->HideTimeUp();
    SetClockColor(kNormalColor);
    if (getTimeButton) getTimeButton->SetActive(false);
}

std::string TimeController::FormatClock(float secondsLeft) {
    // Never below zero: the last frame of the countdown may overshoot it.
    const int whole = static_cast<int>(std::max(secondsLeft, 0.0f));
    return fmt::format("0{}:{:02}", whole / 60, whole % 60);
}

void TimeController::SetClockColor(const glm::vec4& color) {
    newcolor = color;
    if (timecounterText) timecounterText->color = newcolor;
}

void TimeController::SetPulse(bool on) {
    // The pulse is an Animator on the clock's own object; without one the clock only changes
    // colour.
    if (!timecounterText) return;
    if (auto* pulse = timecounterText->gameObject().GetComponent<engine::Animator>()) pulse->SetEnabled(on);
}

}  // namespace trailbus
