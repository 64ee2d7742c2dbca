/*
 * Creates the objects and rectangles that the advert card and the ad views are made of. Box and
 * Label both go through Node, so one placement rule holds for them, while Fill stretches a node
 * with its parent.
 */
#include "services/ads/network/AdWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace trailbus {

engine::GameObject& AdWidgets::Fill(const std::string& name, engine::GameObject& parent) {
    engine::GameObject& node = world_.CreateObject(name, &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners, a zero sizeDelta means exactly the parent's size, also
    // after the parent is resized.
    rect.sizeDelta = {0.0f, 0.0f};
    return node;
}

engine::GameObject& AdWidgets::Node(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                                    glm::vec2 offset, glm::vec2 size) {
    engine::GameObject& node = world_.CreateObject(name, &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    // Using the anchor as pivot makes the offset a distance between matching corners. Anchor (1,
    // 0) with offset (-20, 14) puts the widget's right edge 20 inside the parent's right edge and
    // its top edge 14 below the parent's top.
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return node;
}

engine::Image& AdWidgets::Box(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                              glm::vec2 offset, glm::vec2 size, glm::vec4 color, bool blocksClicks) {
    auto& image = Node(name, parent, anchor, offset, size).AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocksClicks;
    return image;
}

engine::Text& AdWidgets::Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                               engine::TextAlignment alignment) {
    auto& label = Node(name, parent, anchor, offset, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    // Text lets clicks through, so a caption on a button does not cover it.
    label.raycastTarget = false;
    return label;
}

}  // namespace trailbus
