/*
 * Caches decoded picture files as textures, keyed by path. `Find` compares the file's write time
 * and size with the cached entry and calls `Decode` only when they differ. The cache owns the
 * textures, so a returned pointer holds only until a later `Find` sees that file changed or gone.
 */
#include "engine/backends/desktop/ui/FileSprites.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

const GlTexture* FileSprites::Find(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // The size is asked for only if the time was read, since a successful call would clear the
    // earlier error.
    const uintmax_t size = error ? 0 : std::filesystem::file_size(file, error);
    if (error) {
        entries_.erase(file);
        return nullptr;
    }
    auto found = entries_.find(file);
    if (found != entries_.end() && found->second.written == written && found->second.size == size)
        return found->second.texture.get();
    Entry& entry = entries_[file];
    entry.written = written;
    entry.size = size;
    // A failed decode is stored as null too, so an unchanged bad file is neither decoded nor
    // logged again at each draw.
    entry.texture = Decode(file);
    if (!entry.texture)
        log_.Warningf(
            "The picture '{}' cannot be drawn: it is not a PNG picture of at most {} pixels a side.",
            file.string(), Sprite::kMaxFileSide);
    return entry.texture.get();
}

std::unique_ptr<GlTexture> FileSprites::Decode(const std::filesystem::path& file) const {
    // The header says what the file is before any of it is decoded.
    if (!Sprite::FromPngFile(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // stb_image takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, matching the size computed below.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return std::make_unique<GlTexture>(image, false);
}

}  // namespace engine
