#pragma once

#include "engine/backends/desktop/gl/GlTexture.h"
#include "engine/render/MaterialKind.h"

#include <array>
#include <memory>

namespace engine {

// One GPU texture per MaterialKind, painted by SurfacePainter when made. Needs a current GL context.
class SurfaceTextures {
public:
    SurfaceTextures();

    const GlTexture& Of(MaterialKind kind) const { return *textures_[static_cast<size_t>(kind)]; }

private:
    static constexpr size_t kCount = static_cast<size_t>(MaterialKind::CloudySky) + 1;
    std::array<std::unique_ptr<GlTexture>, kCount> textures_;
};

}  // namespace engine
