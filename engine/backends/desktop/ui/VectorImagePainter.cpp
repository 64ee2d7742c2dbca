/*
 * Converts each shape's points from fractions of the image's rectangle to reference pixels and
 * then to window pixels, and hands them to ImGui. One point buffer is refilled for each shape
 * drawn.
 */
#include "engine/backends/desktop/ui/VectorImagePainter.h"

#include "engine/ui/VectorImage.h"

namespace engine {

void VectorImagePainter::Paint(ImDrawList& list, const VectorImage& image, const Rect& rect,
                               const UiScreenMap& map) {
    // Points stretch separately in x and y, but outlines use the smaller stretch so their
    // thickness stays even.
    const float widthScale = map.textScale();
    for (const VectorShape& shape : image.shapes) {
        const glm::vec4 color = shape.color * image.color;
        if (color.a <= 0.0f || shape.points.size() < 2) continue;
        points_.clear();
        for (const glm::vec2& point : shape.points) {
            const glm::vec2 window = map.ToWindow(rect.position + point * rect.size);
            points_.emplace_back(window.x, window.y);
        }
        const ImU32 tint = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
        const int count = static_cast<int>(points_.size());
        // A line width of 0 or less marks a filled shape, which ImGui expects to be convex.
        if (shape.lineWidth <= 0.0f) {
            list.AddConvexPolyFilled(points_.data(), count, tint);
        } else {
            list.AddPolyline(points_.data(), count, tint,
                             shape.closed ? ImDrawFlags_Closed : ImDrawFlags_None,
                             shape.lineWidth * widthScale);
        }
    }
}

}  // namespace engine
