#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// One outline or filled shape of a VectorImage. Points are in the image's rectangle as fractions of
// its size: (0, 0) its top-left corner, (1, 1) its bottom-right.
struct VectorShape {
    std::vector<glm::vec2> points;
    glm::vec4 color{1.0f};  // multiplied by the image's own colour
    // Reference pixels; 0 fills the polygon, which must then be convex.
    float lineWidth = 0.0f;
    bool closed = true;  // an outline joins its last point to its first
};

// A picture drawn from lines and convex polygons, back to front in the order of `shapes`, for
// pictures a sprite cannot show (a plan of the bus in its bay, turned as the bus stands).
class VectorImage : public Graphic {
public:
    std::vector<VectorShape> shapes;
};

}  // namespace engine
