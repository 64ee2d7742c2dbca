#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>

namespace trailbus {

// The level countdown: starts from the level record's length, runs while isTimerOn, warns in the
// last 15 seconds (once per level, never after time was added) and on expiry fails the level, or
// in the free mode opens the time-up dialog.
class TimeController : public engine::Component {
public:
    // The countdown expired and its result was raised; cleared when the level starts, when the
    // time-up dialog closes and when the countdown goes with its scene.
    static bool isTimeOver;

    ~TimeController() override;

    bool isTimerOn = false;
    engine::Ref<engine::GameObject> getTimeButton;  // the more-time button shown during the warning
    engine::Ref<engine::Text> timecounterText;      // its object's Animator pulses it during the warning

    void Start() override;
    void Update() override;

    // Adds 120 seconds and ends the warning for the rest of the level.
    void TimeReward();
    // Adds 60 seconds, ends the warning and closes the time-up dialog.
    void TimeReward60Sec();

    // Seconds left on the clock; below 0 once it has run out.
    float secondsLeft() const { return timeToCompleteLevel; }
    // The clock as shown: "0", the whole minutes, ":", the seconds in two digits.
    static std::string FormatClock(float secondsLeft);

private:
    void AddTime(float seconds, bool closeTimeUp);
    void ShowWarning();
    void Expire();
    void SetClockColor(const glm::vec4& color);
    void SetPulse(bool on);

    float timeToCompleteLevel = 0.0f;  // seconds left
    bool isrewardAlready = false;
    bool isplayerwarning = false;
    glm::vec4 newcolor{1.0f};
};

}  // namespace trailbus
