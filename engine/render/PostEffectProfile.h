#pragma once

namespace engine {

// How a post effect grades a camera's picture: colour saturation and contrast around mid grey, and
// how much the corners darken.
struct PostEffectProfile {
    float saturation = 1.15f;  // 1 leaves colours as they are
    float contrast = 1.08f;    // 1 leaves contrast as it is
    float vignette = 0.25f;    // 0 none, 1 black corners
};

}  // namespace engine
