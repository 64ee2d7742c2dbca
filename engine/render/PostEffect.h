#pragma once

#include "engine/core/Component.h"
#include "engine/render/PostEffectProfile.h"

#include <cstdint>
#include <memory>

namespace engine {

// How much work a post effect may do: the basic level grades colour only.
enum class PostEffectQuality : uint8_t { Basic, Full };

// Post-processing of the picture of the Camera on the same object, as its profile says. State only;
// a camera without one, or with it disabled, is drawn ungraded.
class PostEffect : public Component {
public:
    std::shared_ptr<const PostEffectProfile> profile;  // none grades nothing
    PostEffectQuality quality = PostEffectQuality::Basic;
    bool depthTexture = false;  // whether the effect reads the scene's depth
};

}  // namespace engine
