#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace engine {

// A value within a range, such as a volume or steering slider. The value is always inside the
// range (and whole when wholeNumbers is set); onValueChanged is raised only when it changes.
class Slider : public Component {
public:
    SceneEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Needs min <= max. Moves the value into the new range, raising onValueChanged if it moved.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    // Rounds the value when turned on, raising onValueChanged if it moved.
    void SetWholeNumbers(bool wholeNumbers);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range: 0 at min, 1 at max (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

private:
    float Fit(float value) const;
    void Apply(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
