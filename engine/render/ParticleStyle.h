#pragma once

#include <cstdint>

namespace engine {

// How a ParticleBurst looks and which defaults it starts with.
enum class ParticleStyle : uint8_t {
    Confetti,  // coloured flakes that flutter down: a level won
    Sparkle,   // golden glints rising: a coin picked up
    Rain,      // streaks falling steadily: rain weather
};

}  // namespace engine
