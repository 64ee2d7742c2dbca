/*
 * Holds a value inside a range. Each setter goes through Apply, which fits the value, stores it
 * and notifies only on a real change.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    TB_CHECK(minValue <= maxValue, "a slider's minimum must not be above its maximum");
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Refits the current value, which the new range may exclude.
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Apply(value_, true);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    Apply(minValue_ + std::clamp(fraction, 0.0f, 1.0f) * (maxValue_ - minValue_), true);
}

float Slider::Fit(float value) const {
    if (wholeNumbers_) value = std::round(value);
    // Clamped last, so rounding cannot leave the range.
    return std::clamp(value, minValue_, maxValue_);
}

void Slider::Apply(float value, bool notify) {
    const float fitted = Fit(value);
    // Also ends the loop when a listener sets the same value again.
    if (fitted == value_) return;
    value_ = fitted;
    if (notify) onValueChanged.Invoke(value_);
}

}  // namespace engine
