/*
 * Keeps Instance pointing at the most recently built registry, and clears it only when that same
 * registry is destroyed.
 */
#include "game/level/GameObjectsContainer.h"

namespace trailbus {

GameObjectsContainer* GameObjectsContainer::Instance = nullptr;
CheckpointController* GameObjectsContainer::checkCon = nullptr;

GameObjectsContainer::GameObjectsContainer() {
    Instance = this;
}

GameObjectsContainer::~GameObjectsContainer() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace trailbus
