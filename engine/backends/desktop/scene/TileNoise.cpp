/*
 * Makes repeatable noise by hashing lattice corners and blending between them. `Fractal` sums
 * layers of `Value`, which smooths between four `Lattice` results; no state is kept.
 */
#include "engine/backends/desktop/scene/TileNoise.h"

#include <cmath>

namespace engine {
namespace {

float Lattice(int x, int y, int period, uint32_t seed) {
    // The second modulo handles negatives: -1 with period 4 becomes 3. The period must be above
    // zero.
    const uint32_t px = static_cast<uint32_t>(((x % period) + period) % period);
    const uint32_t py = static_cast<uint32_t>(((y % period) + period) % period);
    uint32_t h = px * 374761393u + py * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so the result covers 0 to 1 inclusive.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at both ends, which hides the cell borders.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float TileNoise::Value(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = Lattice(ix, iy, period, seed);
    const float b = Lattice(ix + 1, iy, period, seed);
    const float c = Lattice(ix, iy + 1, period, seed);
    const float d = Lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float TileNoise::Fractal(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Value(x, y, period, seed + static_cast<uint32_t>(i) * 31u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // The period doubles with the coordinates, so finer layers repeat over the same picture.
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores 0..1. At least one octave is needed,
    // or this is 0 / 0.
    return sum / total;
}

}  // namespace engine
