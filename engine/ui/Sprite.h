#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What an Image shows: a sprite the renderer paints by name, or a PNG picture in a file, drawn
// whole. Pictures from files are outside data (downloads), so only their header is read here and
// the renderer decodes them only within kMaxFileSide.
struct Sprite {
    static constexpr uint32_t kMaxFileSide = 4096;  // pixels on either side

    std::string name;
    std::filesystem::path file;

    static Sprite Named(std::string name);
    // Nothing when the file is missing, is not a PNG picture, or is larger than kMaxFileSide on a
    // side.
    static std::optional<Sprite> FromPngFile(const std::filesystem::path& file);
};

}  // namespace engine
