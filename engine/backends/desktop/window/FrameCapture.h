#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"

#include <glm/vec2.hpp>

namespace engine {

// Reads back what has been drawn into the current framebuffer, before it is presented.
class FrameCapture {
public:
    // Opaque pixels, rows from the top.
    static PixelImage Read(glm::ivec2 size);
};

}  // namespace engine
