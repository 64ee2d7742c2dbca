/*
 * Enabling sets the image's alpha to the peak, and each update takes off a share of it until it
 * reaches zero.
 */
#include "game/ui/ShutterFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace trailbus {

void ShutterFlash::Awake() {
    if (!image) image = gameObject().GetComponent<engine::Image>();
}

void ShutterFlash::OnEnable() {
    if (image) image->color.a = peakAlpha;
}

void ShutterFlash::Update() {
    if (!image || fadeSeconds <= 0.0f) return;
    // With the defaults, a 0.035 s frame takes off 0.9 * 0.035 / 0.35 = 0.09, so ten such frames
    // clear the image.
    const float step = peakAlpha * world().time().unscaledDeltaTime() / fadeSeconds;
    image->color.a = std::max(0.0f, image->color.a - step);
}

}  // namespace trailbus
