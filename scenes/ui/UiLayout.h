#pragma once

#include <glm/vec2.hpp>

namespace trailbus {

// Where a widget sits in its parent, in the reference layout's pixels (1280x720, y down).
struct UiLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};

    // The whole of the parent.
    static UiLayout Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }
    // A `size` box whose pivot sits at `anchor` (fractions of the parent) moved by `offset`; the
    // pivot is the same point of the box as the anchor is of the parent.
    static UiLayout At(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
        return {anchor, anchor, anchor, offset, size};
    }
};

}  // namespace trailbus
