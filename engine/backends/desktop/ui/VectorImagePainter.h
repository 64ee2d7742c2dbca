#pragma once

#include "engine/backends/desktop/ui/UiScreenMap.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <vector>

namespace engine {

class VectorImage;

// Draws a VectorImage's shapes into its rectangle: filled polygons and anti-aliased outlines.
class VectorImagePainter {
public:
    // `rect` in reference pixels.
    void Paint(ImDrawList& list, const VectorImage& image, const Rect& rect, const UiScreenMap& map);

private:
    std::vector<ImVec2> points_;
};

}  // namespace engine
