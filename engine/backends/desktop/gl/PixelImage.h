/*
 * Holds a picture as tightly packed RGBA bytes and converts single pixels to and from float
 * colours; coordinates must lie inside the picture, as they are not checked.
 */
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA picture with 8 bits per channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height x 4

    PixelImage() = default;
    PixelImage(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    // Channels 0..1, clamped.
    void Set(int x, int y, glm::vec4 color) {
        uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 4; ++c) {
            const float v = color[c] < 0.0f ? 0.0f : (color[c] > 1.0f ? 1.0f : color[c]);
            // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, which Get
            // returns as about 0.502.
            p[c] = static_cast<uint8_t>(v * 255.0f + 0.5f);
        }
    }
    glm::vec4 Get(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
};

}  // namespace engine
