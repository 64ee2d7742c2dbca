/*
 * Derives the offset from total time, so no per-frame error builds up.
 */
#include "game/ui/Aniamtion.h"

#include "engine/core/World.h"

namespace trailbus {

void Aniamtion::Update() {
    if (!rend) return;
    rend->textureOffset = {0.0f, static_cast<float>(world().time().time() * scrollSpeed)};
}

}  // namespace trailbus
