#pragma once

#include <cstddef>

namespace trailbus {

// A stored number that indexes a table of `count` entries: the number itself when it is an index
// of the table, else 0, the first entry.
constexpr size_t GuardedIndex(long long stored, size_t count) {
    return stored >= 0 && static_cast<unsigned long long>(stored) < count ? static_cast<size_t>(stored) : 0;
}

}  // namespace trailbus
