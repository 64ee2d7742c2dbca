#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Image;

// A corner of the filled part of an image, with where it falls on the image's picture.
struct FillVertex {
    glm::vec2 position{0.0f};  // reference pixels
    glm::vec2 uv{0.0f};        // 0..1 across the picture, (0, 0) at its top-left
};

// The part of an image's rectangle its fill settings show, as a triangle list: the whole rectangle
// without a fill, a strip from the fill's origin for horizontal and vertical fills, a pie slice
// from the origin's direction for radial fills. Empty when nothing is filled.
class UiFillShape {
public:
    static void Build(const Image& image, const Rect& rect, std::vector<FillVertex>& out);
};

}  // namespace engine
