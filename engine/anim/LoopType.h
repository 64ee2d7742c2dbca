#pragma once

#include <cstdint>

namespace engine {

// How a looping tween starts its next cycle: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, PingPong };

}  // namespace engine
