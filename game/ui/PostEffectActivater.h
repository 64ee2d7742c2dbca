#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/PostEffectProfile.h"

#include <memory>

namespace trailbus {

// Sets the image effects of cameras by device class: on a high-end device ("isHighEnd" above 0) a
// camera gets the post effect and the scene has fog (but none in rain, which brings its own haze);
// otherwise neither.
class PostEffectActivater : public engine::Component {
public:
    // The profile every camera's effect is made with, stored for all when the activater starts.
    static std::shared_ptr<const engine::PostEffectProfile> profile;

    ~PostEffectActivater() override;

    std::shared_ptr<const engine::PostEffectProfile> effectProfile;

    // Sets the fog and, on a high-end device, gives `camera` (an object carrying a camera) the
    // effect unless it has one.
    static void managePostEffect(engine::GameObject& camera);

    // Stores the profile; in a level the driving camera is set up, elsewhere this object's camera.
    void Start() override;

private:
    static void AddEffect(engine::GameObject& camera);
};

}  // namespace trailbus
