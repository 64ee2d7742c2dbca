/*
 * Builds sprites from a name or from a PNG file whose header passes the checks. The picture data
 * after the width and height is not read, so a damaged picture can still be accepted.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <cstring>
#include <fstream>
#include <utility>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* bytes) {
    // Widened before shifting, since a byte of 128 or more shifted by 24 would overflow int. Bytes
    // 0, 0, 4, 0 give 1024.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

}  // namespace

Sprite Sprite::Named(std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    return sprite;
}

std::optional<Sprite> Sprite::FromPngFile(const std::filesystem::path& file) {
    // The signature, then the first chunk, which must be the 13-byte header with width and height.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // Fails for a missing file and for one shorter than 24 bytes alike.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), kPngSignature.data(), kPngSignature.size()) != 0) return std::nullopt;
    if (BigEndian(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = BigEndian(&head[16]);
    const uint32_t height = BigEndian(&head[20]);
    if (width == 0 || height == 0 || width > kMaxFileSide || height > kMaxFileSide) return std::nullopt;
    Sprite sprite;
    sprite.file = file;
    return sprite;
}

}  // namespace engine
