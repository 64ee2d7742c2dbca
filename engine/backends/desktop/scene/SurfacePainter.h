#pragma once

#include "engine/backends/desktop/gl/MipChain.h"
#include "engine/backends/desktop/gl/PixelImage.h"
#include "engine/render/MaterialKind.h"

#include <array>
#include <cstddef>

namespace engine {

// The tiling pictures of the textured materials, painted from noise at start-up. Each tints the
// renderer's colour, so they are close to the surface's natural colour and low in contrast.
class SurfacePainter {
public:
    static constexpr int kSize = 256;
    static constexpr size_t kKinds = static_cast<size_t>(MaterialKind::CloudySky) + 1;
    // Each kind's picture with its mip levels, by MaterialKind.
    using Pictures = std::array<MipChain, kKinds>;

    // Every kind, painted side by side on threads of their own; safe to call from any thread.
    static Pictures PaintAll();
    // A plain white picture for the untextured kinds.
    static PixelImage Paint(MaterialKind kind);
    // Metres of surface one repeat of the picture covers.
    static float RepeatMetres(MaterialKind kind);
};

}  // namespace engine
