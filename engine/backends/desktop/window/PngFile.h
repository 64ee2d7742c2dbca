#pragma once

#include "engine/backends/desktop/gl/PixelImage.h"

#include <filesystem>

namespace engine {

// PNG pictures on disk, written with stb_image_write.
class PngFile {
public:
    // Creates missing folders; false when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const PixelImage& image);
};

}  // namespace engine
