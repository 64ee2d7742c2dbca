#pragma once

#include "engine/backends/desktop/ui/FileSprites.h"
#include "engine/backends/desktop/ui/ToastBanner.h"
#include "engine/backends/desktop/ui/UiFillShape.h"
#include "engine/backends/desktop/ui/UiScreenMap.h"
#include "engine/backends/desktop/ui/UiTextPainter.h"
#include "engine/backends/desktop/ui/VectorImagePainter.h"
#include "engine/ui/UiDrawList.h"

#include <imgui.h>

#include <set>
#include <string>
#include <vector>

namespace engine {

class Button;
class Image;
class ImGuiLayer;
class Log;
class Slider;
class SpriteAtlas;
class Text;
class World;

// Draws the world's UI widgets in their drawing order with ImGui draw lists, in the reference
// layout stretched to the window: panels as rounded translucent cards, buttons as raised keys tinted
// by their state (pressed, under the pointer, not interactable), images with their sprites and
// fills, sliders as a track with a knob (steering wheels turn), texts laid out by UiTextPainter,
// vector pictures by VectorImagePainter, and the latest toast.
class UiPainter {
public:
    UiPainter(Log& log, const ImGuiLayer& fonts, const SpriteAtlas& sprites)
        : log_(log), sprites_(sprites), fileSprites_(log), text_(fonts) {}

    // `hovered` is the button under the mouse, if any; `now` real seconds for the toast.
    void Paint(World& world, ImDrawList& list, const UiScreenMap& map, const Button* hovered, double now);

private:
    void PaintImage(ImDrawList& list, const Image& image, const Rect& rect, const UiScreenMap& map,
                    const Button* hovered);
    void PaintPlain(ImDrawList& list, const Rect& windowRect, glm::vec4 color, const Button* button);
    void PaintSliderParts(ImDrawList& list, const Slider& slider, const Rect& windowRect, glm::vec4 color);
    void PaintTurned(ImDrawList& list, unsigned texture, const Rect& windowRect, float degrees, ImU32 color);
    void PaintText(ImDrawList& list, const Text& text, const Rect& rect, const UiScreenMap& map);
    void WarnUnknownSprite(const Image& image);

    Log& log_;
    const SpriteAtlas& sprites_;
    FileSprites fileSprites_;
    UiTextPainter text_;
    VectorImagePainter vectors_;
    ToastBanner toast_;
    std::vector<UiDrawItem> items_;
    std::vector<FillVertex> fill_;
    std::set<std::string> warnedSprites_;
};

}  // namespace engine
