/*
 * Uploads a ready-made mip chain as an RGBA8 texture and sets how it is filtered and wrapped, so
 * that drawing only needs Bind.
 */
#include "engine/backends/desktop/gl/GlTexture.h"

#include "engine/backends/desktop/gl/GlApi.h"

namespace engine {

GlTexture::GlTexture(const MipChain& chain, bool repeat, MipFilter filter) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // PixelImage rows are packed without padding. This is context state and stays set for later
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < chain.levels.size(); ++level) {
        const PixelImage& image = chain.levels[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, image.width, image.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    // GL otherwise expects levels down to one pixel and treats a shorter chain as incomplete. Nine
    // levels give a maximum level of 8.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(chain.levels.size()) - 1);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == MipFilter::Blend ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &texture_);
}

void GlTexture::Bind(int unit) const {
    // The unit stays active afterwards, so later texture calls act on it.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine
