#pragma once

#include "engine/backends/desktop/gl/GlTexture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The GPU textures of the sprites SpritePainter paints, by name. Needs a current GL context.
class SpriteAtlas {
public:
    SpriteAtlas();

    // Null for a name the desktop does not draw.
    const GlTexture* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures_;
};

}  // namespace engine
