/*
 * Fetches the player object anew each frame; with none, the person keeps the last rotation.
 */
#include "game/vehicle/LookAtObj.h"

#include "game/level/GameObjectsContainer.h"

namespace trailbus {

void LookAtObj::Update() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    target = container ? container->playerObj : engine::Ref<engine::GameObject>();
    if (target) transform().LookAt(target->transform.position());
}

}  // namespace trailbus
