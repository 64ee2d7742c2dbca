/*
 * Builds a picture's mip levels on the processor by halving the last level until one pixel is
 * left.
 */
#include "engine/backends/desktop/gl/MipChain.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

PixelImage Halved(const PixelImage& image) {
    // Sizes round down, as GL expects of mip levels, but not below 1: 5 x 1 becomes 2 x 1.
    PixelImage half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    const auto at = [&image](int x, int y, int c) {
        // Matters when a side is one pixel long: the second sample then falls outside and the only
        // pixel counts twice.
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return static_cast<unsigned>(
            image
                .pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                            4 +
                        static_cast<size_t>(c)]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            uint8_t* out = &half.pixels[(static_cast<size_t>(y) * static_cast<size_t>(half.width) +
                                         static_cast<size_t>(x)) *
                                        4];
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives 11.
                // Four times 255 still gives 255.
                out[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace

MipChain MipChain::Of(PixelImage picture) {
    MipChain chain;
    chain.levels.push_back(std::move(picture));
    // Runs until both sides are 1: a 4 x 1 picture gets the levels 4 x 1, 2 x 1 and 1 x 1.
    while (chain.levels.back().width > 1 || chain.levels.back().height > 1)
        chain.levels.push_back(Halved(chain.levels.back()));
    return chain;
}

}  // namespace engine
