/*
 * Works out both offsets afresh from the physics clock, and keeps them even when no renderer is
 * set.
 */
#include "game/ui/WaterMove.h"

#include "engine/core/World.h"

namespace trailbus {

void WaterMove::FixedUpdate() {
    const double time = world().time().fixedTime();
    offset = static_cast<float>(time * scrollSpeed);
    offset2 = static_cast<float>(time * scrollSpeed2);
    if (material) material->textureOffset = {offset2, -offset};
}

}  // namespace trailbus
