#include "engine/backends/desktop/ui/RaisedKey.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine {
namespace {

ImU32 ToU32(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

constexpr float kOpaque = 0.999f;

}  // namespace

glm::vec4 RaisedKey::GlossedColor(glm::vec4 face) {
    return {glm::mix(glm::vec3(face), glm::vec3(1.0f), static_cast<float>(kGlossAlpha) / 255.0f), face.a};
}

void RaisedKey::Paint(ImDrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 color, bool pressed) {
    const glm::vec2 size = max - min;
    const float shortSide = std::min(size.x, size.y);
    const float rounding = shortSide * 0.22f;
    const float lip = pressed ? 1.0f : std::max(2.0f, shortSide * 0.06f);
    const ImU32 lipColor = ToU32({glm::min(glm::vec3(color) * kLipShade, glm::vec3(1.0f)), color.a});
    const float middle = (min.y + max.y) * 0.5f;

    // Above the face's rounded bottom corners the face hides the lip, and the lip's own rounded top
    // corners lie higher still, so the band below is the lip exactly where it shows. A key too
    // short for that keeps the whole lip.
    const bool opaque = color.a >= kOpaque;
    const float bandTop = max.y - rounding - 1.0f;
    if (opaque && bandTop >= min.y + lip + rounding) {
        list.AddRectFilled(ImVec2(min.x, bandTop), ImVec2(max.x, max.y + lip), lipColor, rounding,
                           ImDrawFlags_RoundCornersBottom);
    } else {
        list.AddRectFilled(ImVec2(min.x, min.y + lip), ImVec2(max.x, max.y + lip), lipColor, rounding);
    }

    if (opaque) {
        // The lower half reaches a pixel under the upper one, so their soft edges meet over the
        // face's colour and leave no seam.
        list.AddRectFilled(ImVec2(min.x, middle - 1.0f), ImVec2(max.x, max.y), ToU32(color), rounding,
                           ImDrawFlags_RoundCornersBottom);
        list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, middle), ToU32(GlossedColor(color)), rounding,
                           ImDrawFlags_RoundCornersTop);
        return;
    }
    list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), ToU32(color), rounding);
    list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, middle),
                       IM_COL32(255, 255, 255, static_cast<int>(kGlossAlpha * color.a)), rounding,
                       ImDrawFlags_RoundCornersTop);
}

}  // namespace engine
