/*
 * Reacts once to the player's bus: destroying its own object at the end means no second entry is
 * handled.
 */
#include "game/level/DoorManger.h"

#include "engine/core/World.h"
#include "game/level/StageBus.h"

namespace trailbus {

void DoorManger::OnTriggerEnter(engine::Collider& other) {
    if (!StageBus::IsPlayer(other)) return;
    if (doorAnimator) doorAnimator->SetBool("isOpen", true);
    if (Effect) Effect->SetActive(false);
    world().Destroy(gameObject());
}

}  // namespace trailbus
