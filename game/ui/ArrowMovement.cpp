/*
 * Sets the offset from the clock alone; a scrollSpeed of 0 holds it at zero.
 */
#include "game/ui/ArrowMovement.h"

#include "engine/core/World.h"

namespace trailbus {

void ArrowMovement::Update() {
    if (!rend) return;
    rend->textureOffset = {static_cast<float>(world().time().time() * scrollSpeed), 0.0f};
}

}  // namespace trailbus
