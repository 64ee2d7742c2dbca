/*
 * Holds one world pointer that nested scopes replace and put back, so they must end in reverse
 * order.
 */
#include "game/state/GameContext.h"

namespace trailbus {

namespace {
engine::World* boundWorld = nullptr;
}

engine::World* GameContext::world() {
    return boundWorld;
}

GameContext::Scope::Scope(engine::World& world) : previous_(boundWorld) {
    boundWorld = &world;
}

GameContext::Scope::~Scope() {
    boundWorld = previous_;
}

}  // namespace trailbus
