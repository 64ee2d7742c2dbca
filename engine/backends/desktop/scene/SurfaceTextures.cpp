/*
 * Uploads each picture to a texture at the same index, which `Of` looks up by kind.
 */
#include "engine/backends/desktop/scene/SurfaceTextures.h"

namespace engine {

SurfaceTextures::SurfaceTextures(const SurfacePainter::Pictures& pictures, GlTexture::MipFilter filter) {
    for (size_t i = 0; i < pictures.size(); ++i)
        textures_[i] = std::make_unique<GlTexture>(pictures[i], true, filter);
}

}  // namespace engine
