/*
 * Draws a world's UI into an ImGui draw list, in the order UiDrawList::Collect leaves the items.
 * Paint clips each item and hands it on by its type; PaintImage tints it, finds its sprite, and
 * chooses between a turned wheel, a plain rectangle and fill triangles before adding slider parts.
 * Layout comes in reference pixels and goes through UiScreenMap on the way to the window. items_
 * and fill_ are scratch lists refilled as needed. An ImGui context must be current, as the code
 * reads its font and display size.
 */
#include "engine/backends/desktop/ui/UiPainter.h"

#include "engine/backends/desktop/gl/GlTexture.h"
#include "engine/backends/desktop/ui/RaisedKey.h"
#include "engine/backends/desktop/ui/SpriteAtlas.h"
#include "engine/backends/desktop/ui/SteeringWheel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

ImU32 ToU32(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
ImVec2 Im(glm::vec2 v) {
    return ImVec2(v.x, v.y);
}
ImTextureID TextureId(unsigned texture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

Rect ToWindow(const Rect& rect, const UiScreenMap& map) {
    // The size takes the same mapping as the position, which is right only while the map scales
    // without adding an offset.
    return {map.ToWindow(rect.position), map.ToWindow(rect.size)};
}

glm::vec4 Shade(glm::vec4 color, float factor) {
    return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

// The button whose look this image is, if any.
const Button* FaceOf(const Image& image) {
    // Having a button on the same object is not enough; it must name this very image as its target
    // graphic.
    for (const Button* button : image.gameObject().GetComponents<Button>()) {
        if (button->targetGraphic.Get() == &image) return button;
    }
    return nullptr;
}

glm::vec4 StateTint(glm::vec4 color, const Button* button, const Button* hovered) {
    if (!button) return color;
    // The order sets priority: disabled beats pressed, and pressed beats hovered.
    if (!button->interactable) {
        const float grey = (color.r + color.g + color.b) / 3.0f;
        // Moves the colour 70% towards its grey, then darkens it. Opaque red becomes about (0.43,
        // 0.19, 0.19) with alpha 0.7, and that alpha makes RaisedKey::Paint take its layered path.
        return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.7f) * 0.8f, color.a * 0.7f};
    }
    if (button->pressed()) return Shade(color, 0.78f);
    // The added 0.04 lets a black button brighten too, which scaling alone could not do.
    if (button == hovered) return {glm::min(glm::vec3(color) * 1.1f + 0.04f, glm::vec3(1.0f)), color.a};
    return color;
}

}  // namespace

void UiPainter::Paint(World& world, ImDrawList& list, const UiScreenMap& map, const Button* hovered,
                      double now) {
    UiDrawList::Collect(world, items_);
    for (const UiDrawItem& item : items_) {
        const Rect clip = ToWindow(item.clip, map);
        // The last argument intersects this with the clip already in force, so an item cannot draw
        // outside the outer one.
        list.PushClipRect(Im(clip.min()), Im(clip.max()), true);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            PaintImage(list, *image, item.rect, map, hovered);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            PaintText(list, *text, item.rect, map);
        } else if (const auto* vectors = dynamic_cast<const VectorImage*>(item.graphic)) {
            vectors_.Paint(list, *vectors, item.rect, map);
        }
        list.PopClipRect();
    }
    // Painted last, so the toast lies over the items in this list.
    toast_.Paint(list, world.device(), now, map, text_);
}

void UiPainter::PaintImage(ImDrawList& list, const Image& image, const Rect& rect, const UiScreenMap& map,
                           const Button* hovered) {
    const Button* button = FaceOf(image);
    const glm::vec4 color = StateTint(image.color, button, hovered);
    if (color.a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const Rect windowRect = ToWindow(rect, map);

    const GlTexture* sprite = nullptr;
    // A sprite file takes priority over a sprite name, and only a missing name is warned about
    // here.
    if (!image.spriteFile.empty()) {
        sprite = fileSprites_.Find(image.spriteFile);
    } else if (!image.sprite.empty()) {
        sprite = sprites_.Find(image.sprite);
        if (!sprite) WarnUnknownSprite(image);
    }

    if (sprite && image.sprite == "steering_wheel") {
        // The wheel's angle comes from a slider found through the parents; without one the picture
        // stays upright. Returning here skips the fill and the slider parts.
        const Slider* wheel = image.gameObject().GetComponentInParent<Slider>();
        PaintTurned(list, sprite->id(), windowRect, wheel ? SteeringWheel::TurnDegrees(*wheel) : 0.0f,
                    ToU32(color));
        return;
    }
    // An unknown sprite also ends up here, as a plain rectangle, unless the image has a fill; then
    // the fill's shape is drawn in the bare tint.
    if (!sprite && image.fillMethod == FillMethod::None) {
        PaintPlain(list, windowRect, color, button);
    } else {
        UiFillShape::Build(image, rect, fill_);
        // Shapes without a sprite sample the white pixel of the font texture, so the tint shows
        // unchanged and no other texture has to be bound.
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        if (sprite) list.PushTextureID(TextureId(sprite->id()));
        // The reserved counts must equal what is written: PrimVtx adds one index and one vertex
        // for each entry. An empty fill reserves and draws nothing.
        list.PrimReserve(static_cast<int>(fill_.size()), static_cast<int>(fill_.size()));
        const ImU32 tint = ToU32(color);
        for (const FillVertex& v : fill_)
            list.PrimVtx(Im(map.ToWindow(v.position)), sprite ? Im(v.uv) : white, tint);
        if (sprite) list.PopTextureID();
    }
    // Looks on the image's own object, so the bar and knob are laid over the image that serves as
    // the slider's track.
    if (const Slider* slider = image.gameObject().GetComponent<Slider>();
        slider && slider->IsActiveAndEnabled())
        PaintSliderParts(list, *slider, windowRect, color);
}

void UiPainter::PaintPlain(ImDrawList& list, const Rect& windowRect, glm::vec4 color, const Button* button) {
    const ImVec2 min = Im(windowRect.min());
    const ImVec2 max = Im(windowRect.max());
    const float shortSide = std::min(windowRect.size.x, windowRect.size.y);
    if (button) {
        RaisedKey::Paint(list, windowRect.min(), windowRect.max(), color, button->pressed());
        return;
    }
    // Screen-wide layers (fades, flashes, bars) keep square corners; cards are rounded.
    const bool screenWide = windowRect.size.x >= ImGui::GetIO().DisplaySize.x - 1.0f ||
                            windowRect.size.y >= ImGui::GetIO().DisplaySize.y - 1.0f;
    // A short side of 50 gives a radius of 9, and from 100 up it stays at 18. Below 16 the corners
    // are square.
    const float rounding = screenWide || shortSide < 16.0f ? 0.0f : std::min(18.0f, shortSide * 0.18f);
    list.AddRectFilled(min, max, ToU32(color), rounding);
    // Only see-through cards get the faint outline, and it fades with the card.
    if (!screenWide && rounding > 0.0f && color.a < 0.98f)
        list.AddRect(min, max, IM_COL32(255, 255, 255, static_cast<int>(28 * color.a)), rounding, 0, 1.5f);
}

void UiPainter::PaintSliderParts(ImDrawList& list, const Slider& slider, const Rect& windowRect,
                                 glm::vec4 color) {
    // A wheel shows the value by its angle, so it gets no bar or knob.
    if (SteeringWheel::Holds(slider)) return;
    // The longer side gives the direction; a square counts as horizontal.
    const bool alongX = windowRect.size.x >= windowRect.size.y;
    const float fraction = slider.normalizedValue();
    const float thickness = (alongX ? windowRect.size.y : windowRect.size.x) * 0.5f;
    const glm::vec2 min = windowRect.min();
    const glm::vec2 max = windowRect.max();
    const glm::vec2 center = windowRect.center();
    const ImU32 accent = ToU32({0.30f, 0.76f, 1.0f, color.a});
    glm::vec2 knob;
    if (alongX) {
        knob = {min.x + (max.x - min.x) * fraction, center.y};
        list.AddRectFilled(ImVec2(min.x, center.y - thickness * 0.5f),
                           ImVec2(knob.x, center.y + thickness * 0.5f), accent, thickness * 0.5f);
    } else {
        // Measured up from max.y because y grows downwards, so a larger value puts the knob
        // higher.
        knob = {center.x, max.y - (max.y - min.y) * fraction};
        list.AddRectFilled(ImVec2(center.x - thickness * 0.5f, knob.y),
                           ImVec2(center.x + thickness * 0.5f, max.y), accent, thickness * 0.5f);
    }
    const float radius = thickness * 1.1f;
    // The shadow is the knob's circle two pixels lower, drawn first so the knob covers most of it.
    list.AddCircleFilled(ImVec2(knob.x, knob.y + 2.0f), radius,
                         IM_COL32(0, 0, 0, static_cast<int>(70 * color.a)), 24);
    list.AddCircleFilled(Im(knob), radius, ToU32({1.0f, 1.0f, 1.0f, color.a}), 24);
}

void UiPainter::PaintTurned(ImDrawList& list, unsigned texture, const Rect& windowRect, float degrees,
                            ImU32 color) {
    const glm::vec2 center = windowRect.center();
    const glm::vec2 half = windowRect.size * 0.5f;
    const float angle = glm::radians(degrees);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const auto corner = [&](glm::vec2 offset) {
        // The usual rotation, which turns clockwise on screen for positive angles because y grows
        // downwards.
        return Im(center + glm::vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c));
    };
    // The wheel is round: a polygon around its disc leaves out the picture's empty corners.
    constexpr int kSides = 16;
    // The sides of a polygon run nearer the centre than its corners, so the corners are pushed out
    // until the sides touch the disc. With 16 sides, 0.98 / 0.9808 is about 0.999, just inside the
    // picture; fewer sides would take the uv past its edge.
    const float reach = SteeringWheel::kPictureRadius / std::cos(std::numbers::pi_v<float> / kSides);
    const ImVec2 uvCenter(0.5f, 0.5f);
    list.PushTextureID(TextureId(texture));
    // One triangle for each side, sharing the centre: 48 indices and 17 vertices, exactly what is
    // written below.
    list.PrimReserve(kSides * 3, kSides + 1);
    // Read after PrimReserve, which may start a new vertex range, and before PrimWriteVtx, which
    // advances the index.
    const ImDrawIdx first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(corner({0.0f, 0.0f}), uvCenter, color);
    for (int i = 0; i < kSides; ++i) {
        const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
        const glm::vec2 toEdge(std::cos(around) * reach, std::sin(around) * reach);
        // The position is rotated but the uv is not, and this is what turns the picture.
        list.PrimWriteVtx(corner(toEdge * half), ImVec2(0.5f + toEdge.x * 0.5f, 0.5f + toEdge.y * 0.5f),
                          color);
        list.PrimWriteIdx(first);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + i));
        // The remainder closes the fan: the last side, i = 15, ends at the first rim vertex.
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + (i + 1) % kSides));
    }
    list.PopTextureID();
}

void UiPainter::PaintText(ImDrawList& list, const Text& text, const Rect& rect, const UiScreenMap& map) {
    if (text.color.a <= 0.0f) return;
    text_.Draw(list, text.text, text.alignment, text.fontSize * map.textScale(), ToU32(text.color),
               ToWindow(rect, map));
}

void UiPainter::WarnUnknownSprite(const Image& image) {
    // insert reports false for a name already in the set, so each sprite name is warned about
    // once, not every frame or for every image using it.
    if (!warnedSprites_.insert(image.sprite).second) return;
    log_.Warningf(
        "The image '{}' asks for the sprite '{}', which the desktop does not draw; it shows as a plain "
        "rectangle. Use one of the desktop's sprites or leave the sprite empty.",
        image.gameObject().name, image.sprite);
}

}  // namespace engine
