#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"

#include <vector>

namespace engine {

// A picture and its smaller copies down to one pixel, each half the size of the one before
// (averaging 2 x 2 pixels), as a texture reads them when the picture is drawn small. Made on the
// processor, on any thread, so that the GL driver has none to make.
struct MipChain {
    std::vector<PixelImage> levels;  // the picture first

    static MipChain Of(PixelImage picture);
};

}  // namespace engine
