#pragma once

#include <cstdint>
#include <limits>

namespace trailbus {

// `value` + `amount`, held at the int limits instead of overflowing: stored counters only grow up
// to the int maximum.
constexpr int SaturatingAdd(int value, int amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace trailbus
