#pragma once

#include <cstdint>

namespace engine {

enum class Easing : uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Progress along the curve for `t` in [0, 1]; 0 at t = 0 and 1 at t = 1. OutBack overshoots past 1
// just before the end.
float Ease(Easing easing, float t);

}  // namespace engine
