/*
 * Copies the back buffer into an RGBA image, turns it upside down in place and makes it opaque. It
 * must run before the buffers are swapped, since the back buffer's content is undefined
 * afterwards.
 */
#include "engine/backends/desktop/window/FrameCapture.h"

#include "engine/backends/desktop/gl/GlApi.h"

#include <algorithm>
#include <cstring>

namespace engine {

PixelImage FrameCapture::Read(glm::ivec2 size) {
    PixelImage image(size.x, size.y);
    if (size.x <= 0 || size.y <= 0) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL counts rows from the bottom.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inwards; with an odd height the middle row stays put.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* top = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* bottom = &image.pixels[static_cast<size_t>(size.y - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
