#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <imgui.h>

#include <string_view>
#include <vector>

namespace engine {

class ImGuiLayer;

// Lays a Text out in its rectangle as the game shows it: lines broken at '\n' and wrapped at the
// rectangle's width, each line placed by the alignment, with a soft drop shadow for readability
// over the scene. Rectangles are window pixels.
class UiTextPainter {
public:
    struct Line {
        const char* begin;
        const char* end;
        float width;  // pixels
    };

    explicit UiTextPainter(const ImGuiLayer& fonts) : fonts_(fonts) {}

    // Breaks `text` into the lines drawn at `pixelSize` in a box `width` pixels wide: at each '\n',
    // and between words where a line would be wider than the box, without the spaces around each
    // line. A word wider than the box stays whole. The lines point into `text`.
    static void BreakLines(const ImFont& font, float pixelSize, std::string_view text, float width,
                           std::vector<Line>& out);

    void Draw(ImDrawList& list, std::string_view text, TextAlignment alignment, float pixelSize, ImU32 color,
              const Rect& rect) const;

private:
    const ImGuiLayer& fonts_;
    mutable std::vector<Line> lines_;  // reused from text to text
};

}  // namespace engine
