#pragma once

#include <cstdint>

namespace engine {

// Value noise that repeats every `period` lattice cells in x and y, so the pictures made from it
// tile without seams. Results are in 0..1; the same seed gives the same field.
class TileNoise {
public:
    static float Value(float x, float y, int period, uint32_t seed);
    // `octaves` layers, each of twice the frequency and half the weight of the one before.
    static float Fractal(float x, float y, int period, int octaves, uint32_t seed);
};

}  // namespace engine
