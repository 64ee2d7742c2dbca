#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The sprites the desktop draws for Image.sprite, painted with smooth edges at start-up: the
// HUD's "steering_wheel", "coin", "gauge" and "landslide", and the plain "circle", "ring", "star"
// and "arrow" (pointing right). Pictures meant to be tinted by the image's colour are white.
class SpritePainter {
public:
    static const std::vector<std::string_view>& Names();
    // Nothing for a name not in Names().
    static std::optional<PixelImage> Paint(std::string_view name);
};

}  // namespace engine
