/*
 * Samples a keyed intensity curve for the animator's current state and writes the result to the
 * light once per frame.
 */
#include "engine/weather/LightningFlash.h"

#include <glm/common.hpp>

namespace engine {

float LightningFlash::Evaluate(const Pattern& pattern, float seconds) {
    if (pattern.keys.empty()) return 0.0f;
    if (seconds <= pattern.keys.front().time) return pattern.keys.front().intensity;
    for (size_t i = 1; i < pattern.keys.size(); ++i) {
        const Key& before = pattern.keys[i - 1];
        const Key& after = pattern.keys[i];
        if (seconds > after.time) continue;
        const float span = after.time - before.time;
        // With keys in time order, seconds lies past before.time here, so the span is positive.
        // Keys of 0 at 0 s and 8 at 0.2 s give t = 0.25 and intensity 2 at 0.05 s.
        const float t = span > 0.0f ? (seconds - before.time) / span : 1.0f;
        return glm::mix(before.intensity, after.intensity, t);
    }
    return pattern.keys.back().intensity;
}

void LightningFlash::LateUpdate() {
    if (!light || !animator) return;
    for (const Pattern& pattern : patterns) {
        if (pattern.state != animator->currentState()) continue;
        light->intensity = Evaluate(pattern, static_cast<float>(animator->stateTime()));
        return;
    }
}

}  // namespace engine
