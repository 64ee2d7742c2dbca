#pragma once

#include <cstdint>

namespace engine {

// Which clock drives an animation: the scaled one stops when the game is paused by a time scale of
// zero, the unscaled one keeps real time (pause menus, countdown panels).
enum class TimeMode : uint8_t { Scaled, Unscaled };

}  // namespace engine
