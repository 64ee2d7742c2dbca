#include "engine/vehicle/VehicleVisualEffects.h"

#include "engine/core/World.h"

#include <cmath>

namespace engine {

bool VehicleVisualEffects::LeftLampLit() const {
    return (leftBlinker || hazard) && BlinkLit();
}

bool VehicleVisualEffects::RightLampLit() const {
    return (rightBlinker || hazard) && BlinkLit();
}

void VehicleVisualEffects::Update() {
    if (!(leftBlinker || rightBlinker || hazard) || !(blinkPeriod > 0.0f)) {
        blinkPhase_ = 0.0f;
        return;
    }
    blinkPhase_ = std::fmod(blinkPhase_ + world().time().deltaTime() / blinkPeriod, 1.0f);
}

}  // namespace engine
