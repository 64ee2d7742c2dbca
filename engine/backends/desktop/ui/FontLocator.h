#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Finds the game's TrueType font at run time: DejaVu Sans Bold (Debian's fonts-dejavu-core), or
// the regular weight, in the folders where Linux distributions install it.
class FontLocator {
public:
    static std::optional<std::filesystem::path> Find();
};

}  // namespace engine
