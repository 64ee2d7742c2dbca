/*
 * Maps the vehicle's speed to the pitch of its engine sound on every update.
 */
#include "engine/vehicle/VehicleEngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VehicleEngineSound::Update() {
    if (!vehicle || !source || vehicle->topSpeed <= 0.0f) return;
    // The magnitude makes reversing raise the pitch too; 11.1 of 22.2 m/s gives 0.5, a default
    // pitch of 1.35.
    const float share = std::min(std::abs(vehicle->m_speed) / vehicle->topSpeed, 1.0f);
    source->pitch = idlePitch + pitchRange * share;
}

}  // namespace engine
