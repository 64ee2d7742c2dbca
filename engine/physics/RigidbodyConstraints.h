#pragma once

#include <cstdint>

namespace engine {

// World axes along which a body may not move, or about which it may not turn. Flags combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

}  // namespace engine
