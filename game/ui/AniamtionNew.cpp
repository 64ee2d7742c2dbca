/*
 * Scrolls the texture by total time; the renderer comes from Start, and without one Update does
 * nothing.
 */
#include "game/ui/AniamtionNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace trailbus {

void AniamtionNew::Start() {
    rend = gameObject().GetComponent<engine::MeshRenderer>();
}

void AniamtionNew::Update() {
    if (!rend) return;
    rend->textureOffset = {static_cast<float>(world().time().time() * scrollSpeed), 0.0f};
}

}  // namespace trailbus
