#include "engine/backends/desktop/window/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <system_error>

namespace engine {

bool PngFile::Write(const std::filesystem::path& file, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace engine
