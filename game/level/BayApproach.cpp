/*
 * Reports the player's bus to the parking guide on each trigger-stay callback while the bay
 * reference is set.
 */
#include "game/level/BayApproach.h"

#include "engine/physics/BoxCollider.h"
#include "game/level/StageBus.h"
#include "game/ui/ParkingGuide.h"

namespace trailbus {

void BayApproach::OnTriggerStay(engine::Collider& other) {
    if (bay && StageBus::IsPlayer(other)) ParkingGuide::BusAt(bay.Get(), other, false);
}

}  // namespace trailbus
