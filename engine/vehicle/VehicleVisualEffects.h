#pragma once

#include "engine/core/Component.h"

namespace engine {

// The lamps of a vehicle as state a renderer reads: indicators that blink together, hazard lights
// (both indicators) and the head-light beam.
class VehicleVisualEffects : public Component {
public:
    bool leftBlinker = false;
    bool rightBlinker = false;
    bool hazard = false;
    bool headLightBeam = false;
    float blinkPeriod = 1.0f;  // scaled seconds of one on-and-off cycle

    // 0..1 through the current cycle, lamps lit in the first half; back at 0 while no indicator
    // is on, so a newly switched one lights at once.
    float blinkPhase() const { return blinkPhase_; }
    bool LeftLampLit() const;
    bool RightLampLit() const;

    void Update() override;

private:
    bool BlinkLit() const { return blinkPhase_ < 0.5f; }

    float blinkPhase_ = 0.0f;
};

}  // namespace engine
