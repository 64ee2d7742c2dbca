#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace trailbus {

// The names given so far to the entries of one list, each with the index of the first entry that
// has it, so that a list of any length is checked for a repeated name in linear time.
class UniqueNames {
public:
    // Records `name` for the entry at `index`; the index of the earlier entry when it was taken.
    std::optional<size_t> Add(const std::string& name, size_t index);

private:
    std::unordered_map<std::string, size_t> firstIndex_;
};

}  // namespace trailbus
