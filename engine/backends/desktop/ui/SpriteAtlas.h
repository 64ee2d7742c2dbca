#pragma once

#include "engine/backends/desktop/gl/GlTexture.h"
#include "engine/backends/desktop/ui/SpritePainter.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The GPU textures of the sprites SpritePainter painted, by name. Needs a current GL context.
class SpriteAtlas {
public:
    explicit SpriteAtlas(const SpritePainter::Pictures& pictures);

    // Null for a name the desktop does not draw.
    const GlTexture* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures_;
};

}  // namespace engine
