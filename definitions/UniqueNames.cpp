/*
 * Keeps the first index of each name, since try_emplace leaves an existing entry untouched; a
 * third repeat still reports the first.
 */
#include "definitions/UniqueNames.h"

namespace trailbus {

std::optional<size_t> UniqueNames::Add(const std::string& name, size_t index) {
    const auto [entry, added] = firstIndex_.try_emplace(name, index);
    if (added) return std::nullopt;
    return entry->second;
}

}  // namespace trailbus
