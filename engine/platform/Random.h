#pragma once

#include <cstdint>

namespace engine {

// A seeded generator with the same sequence on every machine and build (PCG32), so that a
// scenario replays exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // A float in [0, 1).
    float Value();
    // A float in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // An int in [min, max); min when the range is empty.
    int Range(int min, int max);

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
