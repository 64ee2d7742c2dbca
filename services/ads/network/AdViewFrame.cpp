/*
 * Builds a placeholder advert as nested objects: a background that takes the clicks, a border, a
 * creative and a caption. The inner parts are stretched over their parents, so later calls need
 * only touch the root to resize, recolour or hide the whole view.
 */
#include "services/ads/network/AdViewFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/network/AdWidgets.h"

namespace trailbus {

AdViewFrame& AdViewFrame::Create(engine::World& world, engine::GameObject& canvas, const std::string& name,
                                 AdViewPosition position, glm::vec2 size, const std::string& caption) {
    AdWidgets widgets(world);
    // Fractions run downwards, so (0.5, 0) is the middle of the top edge and (0, 1) the bottom
    // left corner.
    const glm::vec2 anchor =
        position == AdViewPosition::TopCenter ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 1.0f);
    engine::GameObject& root = widgets.Node(name, canvas, anchor, {0.0f, 0.0f}, size);
    AdViewFrame& frame = root.AddComponent<AdViewFrame>();
    frame.background = root.AddComponent<engine::Image>();  // a click on an advert stays on it
    // Fully transparent until SetBackground gives it a colour.
    frame.background->color = {0.0f, 0.0f, 0.0f, 0.0f};

    engine::GameObject& border = widgets.Fill("AdViewBorder", root);
    auto& frameLine = border.AddComponent<engine::Image>();
    frameLine.color = {0.78f, 0.80f, 0.84f, 1.0f};
    // The parts above the background let clicks through, which leaves the background as the one
    // target.
    frameLine.raycastTarget = false;
    engine::GameObject& inner = widgets.Fill("AdViewCreative", border);
    // On a stretched node sizeDelta is added to the parent's size: a border of 300 by 250 holds a
    // creative of 294 by 244, and the 6 pixels left over show as the frame line.
    inner.GetComponent<engine::RectTransform>()->sizeDelta = {-6.0f, -6.0f};
    auto& creative = inner.AddComponent<engine::Image>();
    creative.color = {0.11f, 0.13f, 0.17f, 1.0f};
    creative.raycastTarget = false;

    engine::GameObject& text = widgets.Fill("AdViewLabel", inner);
    frame.label = text.AddComponent<engine::Text>();
    frame.label->text = caption;
    frame.label->fontSize = 18.0f;
    frame.label->alignment = engine::TextAlignment::MiddleCenter;
    frame.label->color = {1.0f, 1.0f, 1.0f, 0.8f};
    frame.label->raycastTarget = false;

    // Hidden until the owner calls SetShown, so an unloaded view never flashes up.
    root.SetActive(false);
    return frame;
}

void AdViewFrame::SetBackground(glm::vec4 color) {
    background->color = color;
}

void AdViewFrame::Resize(glm::vec2 size) {
    gameObject().GetComponent<engine::RectTransform>()->sizeDelta = size;
}

void AdViewFrame::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

bool AdViewFrame::Shown() const {
    return gameObject().ActiveSelf();
}

}  // namespace trailbus
