#include "game/level/GameObjectsContainer.h"

namespace trailbus {

GameObjectsContainer* GameObjectsContainer::Instance = nullptr;

GameObjectsContainer::GameObjectsContainer() {
    Instance = this;
}

GameObjectsContainer::~GameObjectsContainer() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace trailbus
