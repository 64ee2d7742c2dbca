#pragma once

#include "engine/backends/desktop/gl/GlTexture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace engine {

class Log;

// The GPU textures of the PNG pictures that images show from files (Image.spriteFile), such as
// downloaded icons. A picture is decoded when first drawn and again once its file changes. Only PNG
// pictures within Sprite::kMaxFileSide are decoded. Needs a current GL context.
class FileSprites {
public:
    explicit FileSprites(Log& log) : log_(log) {}

    // Null when the file is missing or holds no picture that can be drawn (warned once per file).
    const GlTexture* Find(const std::filesystem::path& file);

private:
    struct Entry {
        std::filesystem::file_time_type written{};
        uintmax_t size = 0;
        std::unique_ptr<GlTexture> texture;
    };

    std::unique_ptr<GlTexture> Decode(const std::filesystem::path& file) const;

    Log& log_;
    std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace engine
