/*
 * Saves the world pose before changing parent and writes it back afterwards; without a player bus
 * the parent stays as it is.
 */
#include "game/vehicle/MakeObjChild.h"

#include "engine/core/GameObject.h"
#include "game/level/GameObjectsContainer.h"

namespace trailbus {

void MakeObjChild::OnEnable() {
    pos = transform().position();
    rot = transform().rotation();
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (!container || !container->playerObj) return;
    gameObject().SetParent(container->playerObj.Get());
    transform().SetPositionAndRotation(pos, rot);
}

}  // namespace trailbus
