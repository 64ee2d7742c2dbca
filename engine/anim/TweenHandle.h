#pragma once

#include <cstdint>

namespace engine {

// Names one tween of a world. Stays safe to use after the tween ended: it then names nothing.
struct TweenHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
