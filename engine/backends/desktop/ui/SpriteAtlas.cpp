/*
 * Makes one GlTexture for each painted picture at construction and looks them up by name; the map
 * owns them, so a pointer from Find lasts as long as the atlas.
 */
#include "engine/backends/desktop/ui/SpriteAtlas.h"

namespace engine {

SpriteAtlas::SpriteAtlas(const SpritePainter::Pictures& pictures) {
    for (const auto& [name, chain] : pictures)
        textures_.emplace(std::string(name), std::make_unique<GlTexture>(chain, false));
}

const GlTexture* SpriteAtlas::Find(std::string_view name) const {
    const auto it = textures_.find(std::string(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
