#pragma once

#include <cstdint>

namespace trailbus {

// The looks a level can have; the weather controller's operations are named after them.
enum class WeatherType : uint8_t { Sunny = 0, Rain = 1, ThunderStorm = 2 };

}  // namespace trailbus
