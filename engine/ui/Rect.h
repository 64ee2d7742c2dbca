#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// A screen rectangle in reference pixels: `position` is its top-left corner, y grows downwards.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // The left and top edges are inside, the right and bottom ones are not.
    bool Contains(glm::vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
               point.y < position.y + size.y;
    }
    // The overlap of the two, empty (size 0) where they do not meet.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 low = glm::max(min(), other.min());
        const glm::vec2 high = glm::max(low, glm::min(max(), other.max()));
        return {low, high - low};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
