#include "engine/backends/desktop/ui/SpriteAtlas.h"

#include "engine/backends/desktop/ui/SpritePainter.h"

namespace engine {

SpriteAtlas::SpriteAtlas() {
    for (std::string_view name : SpritePainter::Names()) {
        if (auto image = SpritePainter::Paint(name))
            textures_.emplace(std::string(name), std::make_unique<GlTexture>(*image, false));
    }
}

const GlTexture* SpriteAtlas::Find(std::string_view name) const {
    const auto it = textures_.find(std::string(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
