#pragma once

#include "engine/backends/desktop/gl/GlTexture.h"
#include "engine/backends/desktop/scene/SurfacePainter.h"
#include "engine/render/MaterialKind.h"

#include <array>
#include <memory>

namespace engine {

// One GPU texture per MaterialKind, from the pictures SurfacePainter painted. Needs a current GL context.
class SurfaceTextures {
public:
    SurfaceTextures(const SurfacePainter::Pictures& pictures, GlTexture::MipFilter filter);

    const GlTexture& Of(MaterialKind kind) const { return *textures_[static_cast<size_t>(kind)]; }

private:
    std::array<std::unique_ptr<GlTexture>, SurfacePainter::kKinds> textures_;
};

}  // namespace engine
