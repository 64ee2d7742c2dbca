/*
 * Filters both trigger callbacks through one method that switches the bus's spray object.
 */
#include "game/level/CollideWithWater.h"

#include "engine/physics/Collider.h"
#include "game/vehicle/VehicleProperties.h"

namespace trailbus {

void CollideWithWater::OnTriggerEnter(engine::Collider& other) {
    ShowSpray(other, true);
}

void CollideWithWater::OnTriggerExit(engine::Collider& other) {
    ShowSpray(other, false);
}

void CollideWithWater::ShowSpray(const engine::Collider& other, bool shown) {
    // The match is case-sensitive and may fall anywhere in the name: "DeepWater" passes, "water"
    // does not.
    if (other.material.find("Water") == std::string::npos) return;
    auto* bus = gameObject().GetComponentInParent<VehicleProperties>();
    if (bus && bus->waterEffect) bus->waterEffect->SetActive(shown);
}

}  // namespace trailbus
