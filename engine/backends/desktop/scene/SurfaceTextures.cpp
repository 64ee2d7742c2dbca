#include "engine/backends/desktop/scene/SurfaceTextures.h"

namespace engine {

SurfaceTextures::SurfaceTextures(const SurfacePainter::Pictures& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i)
        textures_[i] = std::make_unique<GlTexture>(pictures[i], true);
}

}  // namespace engine
