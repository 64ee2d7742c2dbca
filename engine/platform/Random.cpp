/*
 * Keeps a 64-bit state that each draw multiplies and increments, and scrambles the old state into
 * 32 output bits.
 */
#include "engine/platform/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32 when the rotation is 0.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the distance between two ints can overflow an int.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace engine
