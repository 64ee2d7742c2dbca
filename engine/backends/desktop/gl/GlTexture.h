#pragma once

#include "engine/backends/desktop/gl/MipChain.h"
#include "engine/backends/desktop/gl/PixelImage.h"

namespace engine {

// A 2D RGBA texture with mipmaps. Needs a current GL context for its whole life.
class GlTexture {
public:
    // How a pixel between two mip levels' sizes is read: from both, blended, or from the nearer
    // alone, which costs half the reads (on a software rasteriser, a tenth of a level's frame) and
    // looks the same on low-contrast pictures.
    enum class MipFilter { Blend, NearestLevel };

    // `repeat` tiles the picture (surfaces); otherwise the edges clamp (sprites).
    GlTexture(const MipChain& chain, bool repeat, MipFilter filter = MipFilter::Blend);
    // Makes the picture's mip levels first.
    GlTexture(const PixelImage& image, bool repeat) : GlTexture(MipChain::Of(image), repeat) {}
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Bind(int unit) const;
    unsigned id() const { return texture_; }

private:
    unsigned texture_ = 0;
};

}  // namespace engine
