#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DirectionalLight.h"

#include <string>
#include <vector>

namespace engine {

// Turns an animator's state into the intensity of a light, so that game code plays a lightning
// flash by name: while the animator is in a state that has a pattern, the light's intensity follows
// that pattern through the state's time, and holds its last value once the pattern is over. In any
// other state the light is left alone.
class LightningFlash : public Component {
public:
    struct Key {
        float time;       // seconds of state time
        float intensity;  // the light's intensity there; linear in between
    };
    struct Pattern {
        std::string state;
        std::vector<Key> keys;  // in time order
    };

    Ref<DirectionalLight> light;
    Ref<Animator> animator;
    std::vector<Pattern> patterns;

    // The intensity of `pattern` `seconds` into it; the first key's before it, the last key's after.
    static float Evaluate(const Pattern& pattern, float seconds);

    // After every Update, so that a state played in this frame shows in it.
    void LateUpdate() override;
};

}  // namespace engine
