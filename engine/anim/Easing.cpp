/*
 * Computes each curve in closed form from t alone; t is not clamped here, so callers keep it in
 * range.
 */
#include "engine/anim/Easing.h"

namespace engine {

float Ease(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2.0f - t);
        case Easing::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // Mirrors the first half: t = 0.75 gives u = 0.5 and a result of 0.875.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Easing::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace engine
