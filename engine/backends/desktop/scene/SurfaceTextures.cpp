#include "engine/backends/desktop/scene/SurfaceTextures.h"

#include "engine/backends/desktop/scene/SurfacePainter.h"

namespace engine {

SurfaceTextures::SurfaceTextures() {
    for (size_t i = 0; i < kCount; ++i)
        textures_[i] = std::make_unique<GlTexture>(SurfacePainter::Paint(static_cast<MaterialKind>(i)), true);
}

}  // namespace engine
