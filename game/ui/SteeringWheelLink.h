#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace trailbus {

// Joins the HUD's on-screen steering wheel (a slider from full left, -1, to full right, 1) to the
// bus: turning the wheel steers through the input layer's "Steer" axis, and while the wheel is not
// held off its centre it shows the steering the bus is given by the keys or a stick, turning at the
// rate the bus's steered wheels do.
class SteeringWheelLink : public engine::Component {
public:
    engine::Ref<engine::Slider> wheel;  // the slider on this object when left empty at wake-up

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::SceneEvent<float>::ListenerId listener_ = 0;
    float turnedTo_ = 0.0f;  // the value the pointer last turned the wheel to
};

}  // namespace trailbus
