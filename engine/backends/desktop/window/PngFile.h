#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"

#include <filesystem>
#include <string>

namespace engine {

// PNG pictures on disk, written with stb_image_write.
class PngFile {
public:
    // Writes the picture under a temporary name beside `file` and renames it into place, so `file`
    // is either the whole new picture or as it was before. Creates missing folders. False with the
    // reason in `error` (a full disk, a folder that cannot be written); nothing is left behind.
    static bool Write(const std::filesystem::path& file, const PixelImage& image, std::string& error);
};

}  // namespace engine
