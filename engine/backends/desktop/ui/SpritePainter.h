#pragma once

#include "engine/backends/desktop/gl/MipChain.h"
#include "engine/backends/desktop/gl/PixelImage.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The sprites the desktop draws for Image.sprite, painted with smooth edges at start-up: the
// HUD's "steering_wheel", "coin", "gauge" and "landslide", and the plain "circle", "ring", "star"
// and "arrow" (pointing right). Pictures meant to be tinted by the image's colour are white.
class SpritePainter {
public:
    // Every sprite by name, with its mip levels.
    using Pictures = std::vector<std::pair<std::string_view, MipChain>>;

    static const std::vector<std::string_view>& Names();
    // Every name in Names(); safe to call from any thread.
    static Pictures PaintAll();
    // Nothing for a name not in Names().
    static std::optional<PixelImage> Paint(std::string_view name);
};

}  // namespace engine
