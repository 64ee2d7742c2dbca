#pragma once

#include <cstdint>

namespace engine {

// How distance fog thickens: between a start and an end distance, or by a density per metre.
enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

}  // namespace engine
