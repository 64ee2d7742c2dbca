#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"
#include "engine/render/MaterialKind.h"

namespace engine {

// The tiling pictures of the textured materials, painted from noise at start-up. Each tints the
// renderer's colour, so they are close to the surface's natural colour and low in contrast.
class SurfacePainter {
public:
    static constexpr int kSize = 256;

    // A plain white picture for the untextured kinds.
    static PixelImage Paint(MaterialKind kind);
    // Metres of surface one repeat of the picture covers.
    static float RepeatMetres(MaterialKind kind);
};

}  // namespace engine
