/*
 * Converts between a slider's value and a wheel's angle: TurnDegrees goes from value to angle,
 * ValueAfterTurn from angle to value. It keeps no state, so the caller must remember the value at
 * the grab.
 */
#include "engine/backends/desktop/ui/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

bool SteeringWheel::Holds(const Slider& slider) {
    for (const Image* image : slider.gameObject().GetComponentsInChildren<Image>(true)) {
        if (image->sprite == "steering_wheel") return true;
    }
    return false;
}

float SteeringWheel::TurnDegrees(const Slider& slider) {
    // Maps 0..1 to -1..1 first, so 0.75 gives 67.5 degrees.
    return (slider.normalizedValue() * 2.0f - 1.0f) * kMaxTurnDegrees;
}

float SteeringWheel::ValueAfterTurn(const Slider& slider, float grabValue, float turnedDegrees) {
    const float range = slider.maxValue() - slider.minValue();
    // The whole range spans 270 degrees: on a slider from -1 to 1 grabbed at 0, a turn of 67.5
    // degrees gives 0.5.
    const float value = grabValue + turnedDegrees / (2.0f * kMaxTurnDegrees) * range;
    return std::clamp(value, slider.minValue(), slider.maxValue());
}

float SteeringWheel::RestValue(const Slider& slider) {
    return (slider.minValue() + slider.maxValue()) * 0.5f;
}

}  // namespace engine
