#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Interns operation names so that scheduling and cancelling by name compare integers and allocate
// only the first time a name is seen.
class NameTable {
public:
    uint32_t Intern(std::string_view name);
    // The id of a name already interned, or kUnknown.
    uint32_t Find(std::string_view name) const;
    const std::string& NameOf(uint32_t id) const { return names_[id]; }

    static constexpr uint32_t kUnknown = UINT32_MAX;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids_;
    std::vector<std::string> names_;
};

}  // namespace engine
