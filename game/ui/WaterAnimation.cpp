/*
 * Derives the offset from total elapsed time, so frame errors never add up.
 */
#include "game/ui/WaterAnimation.h"

#include "engine/core/World.h"

namespace trailbus {

void WaterAnimation::Update() {
    if (!rend) return;
    rend->textureOffset = {static_cast<float>(-world().time().time() * scrollSpeed), 0.0f};
}

}  // namespace trailbus
